// The transaction of an installation: the new product goes into a staging
// folder beside the installation folder, an earlier installation is moved
// aside instead of removed, the two are switched by renames, and every file
// written outside the installation folder (the system-folder copy, the
// shortcuts) replaces an earlier one only after that one was moved aside.
// A journal beside the installation folder ("<folder>.setup-journal"),
// written before each step (one write call, so that a kill right after
// loses nothing of it), names what the step is about to
// change; on a failure Undo puts back what was there and removes what was
// added, and a setup program killed at any point leaves the journal for the
// next run, whose Recover finishes the undo. Each undo step is logged.
#pragma once

#include <ufs/UFSRawFile.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class INSTransaction {
public:
    // The steps, as the journal and LUMO_SETUP_STOP_AFTER_STEP count them.
    enum Step : int {
        kRecovered = 0,      // an interrupted installation's journal was finished
        kStaging = 1,        // the journal and the staging folder made
        kExtracted = 2,      // the product extracted into the staging folder
        kDescribed = 3,      // the description copy written into it
        kMovedAside = 4,     // the earlier installation moved aside
        kSwitched = 5,       // the staging folder renamed to the installation folder
        kSystemCopy = 6,     // the screen saver copied into the system folder
        kRegistered = 7,     // the uninstall entry written
        kDesktopLink = 8,    // the desktop shortcut made
        kStartMenu = 9,      // the Start-menu folder and its shortcuts made
        kCommitted = 10,     // what was moved aside removed, the journal gone
    };

    // folder: the installation folder, ending with "\".
    explicit INSTransaction(const std::string& folder);
    ~INSTransaction();
    INSTransaction(const INSTransaction&) = delete;
    INSTransaction& operator=(const INSTransaction&) = delete;

    // Finishes the journal an interrupted run left for this folder: undone,
    // or completed when that run had committed. True when there was none or
    // it was finished; false when it cannot be read or written (the journal
    // then stays).
    bool Recover();

    // The folder the product is extracted into, ending with "\": a free
    // name beside the installation folder.
    const std::string& Staging() const { return staging_; }

    // Creates the journal and the staging folder; false when either cannot
    // be made (nothing is left then).
    bool Begin();
    // Moves an earlier installation aside (step 4) and the staging folder
    // into its place (step 5); false when a rename fails.
    bool Switch();
    // Step 6 or 8: the file at `path` made by `make`, an earlier file there
    // moved aside first. `name` tells the file's kind in the journal. False
    // when the earlier file cannot be moved aside; `make` raises or returns
    // false for its own failure.
    bool ReplaceFile(Step step, const char* name, const std::string& path, const std::function<bool()>& make);
    // Step 7: keeps the entry's values before it is written.
    void BeforeEntry(const std::string& key);
    // Step 9: the Start-menu folder before it is made, then its two links.
    void BeforeStartMenu(const std::string& folder);
    bool ReplaceLink(const char* name, const std::string& path, const std::function<bool()>& make);
    // Marks a step done for LUMO_SETUP_STOP_AFTER_STEP, which stops the
    // program there (it waits to be killed) so tests can end it at any point.
    void Done(Step step);
    // Removes what was moved aside and the journal: the installation stays.
    void Commit();
    // Puts back what was there and removes what was added, as far as the
    // journal tells; false when something could not be put back.
    bool Undo();

    // Whether Begin ran and neither Commit nor Undo since.
    bool Open() const { return open_; }

private:
    void Note(const std::string& key, const std::string& value);
    // Writes the notes so far and the step to the journal.
    bool Write(int step);
    bool UndoFrom(const std::map<std::string, std::string>& state);
    void Finish(const std::map<std::string, std::string>& state);
    bool UndoneOnce(std::map<std::string, std::string>& state, const char* what, const std::function<bool()>& undo);

    std::string folder_;  // ends with "\"
    std::string journal_; // "<folder>.setup-journal"
    std::string staging_; // ends with "\"
    std::string aside_;   // ends with "\"; where an earlier installation goes
    std::unique_ptr<UFSRawFile> file_;
    std::string pending_;
    std::map<std::string, std::string> state_;
    bool open_ = false;
    int stop_after_ = -1;
};
