/*
 * Carries an installation through in steps that a later run can finish or take back. Each step's
 * intent goes into a journal beside the installation folder before the step changes anything, and
 * what it replaces is renamed aside, not deleted. Recover belongs before Begin, since both use the
 * same journal; then come Switch, the file, entry and link steps, and Commit, or Undo after a
 * failure. Note and Write keep state_ and the journal in step, so that UndoFrom and Finish work
 * alike on this run's state_ and on the records Recover reads back.
 */
#include <ins/INSTransaction.h>

#include <base/LogFile.h>
#include <it/ITRegistry.h>
#include <ufs/Folders.h>
#include <win/files.h>
#include <win/registry.h>
#include <win/time.h>

#include <cstdlib>
#include <string_view>

namespace {

// BeforeEntry saves and UndoFrom restores exactly these values, so another value changed in an
// existing entry comes back only if it is named here.
constexpr const char* kEntryValues[] = {"DisplayName", "UninstallString"};

// The format must take exactly one %s, the value.
void Log(const char* format, const std::string& value)
{
    if (g_pCurrentLog)
        g_pCurrentLog->Write(format, value.c_str());
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WithoutBackslash(const std::string& folder)
{
    // A suffix added after the backslash would name something inside the folder: "C:\Lumo\" must
    // become "C:\Lumo.setup-new", not "C:\Lumo\.setup-new".
    return !folder.empty() && folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
}

// base, or base with "2", "3", ... when an entry of that name exists: a
// name beside the installation that nothing else holds.
std::string FreeName(const std::string& base)
{
    if (!Exists(base))
        return base;
    for (int n = 2;; ++n)
        if (const std::string name = base + std::to_string(n); !Exists(name))
            return name;
}

// One journal line: "key=value" with "\" written "\\" and line breaks
// "\n", "\r", so that every value is one line.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses Escaped in one pass from the left. "C:\new" is journalled as "C:\\new"; the first
// backslash uses up the second, so the "n" after them stays a letter and does not become a line
// break.
std::string Unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The journal's records, later ones over earlier ones; a last line without
// its line break (a write cut short) is not one. False when the file
// cannot be read.
bool ReadJournal(const std::string& path, std::map<std::string, std::string>& state)
{
    UFSRawFile file;
    if (!file.Open(path.c_str(), UFS_READ, 0666))
        return false;
    std::string text;
    char buffer[4096];
    for (int got; (got = file.Read(buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find('\n', from);
        if (end == std::string::npos)
            break;
        const std::string_view line(text.data() + from, end - from);
        // The first "=" ends the key, so a value may hold more of them, but a key may not. A line
        // without "=" is skipped.
        if (const size_t equals = line.find('='); equals != std::string_view::npos)
            state[std::string(line.substr(0, equals))] = Unescaped(line.substr(equals + 1));
        from = end + 1;
    }
    return true;
}

std::string Get(const std::map<std::string, std::string>& state, const std::string& key)
{
    // An absent record and an empty one look the same to the callers; an absent "step" turns into
    // 0 through atoi.
    const auto found = state.find(key);
    return found == state.end() ? std::string() : found->second;
}

// Moves a file or folder; a folder's rename stays on its volume.
bool Move(const std::string& from, const std::string& to)
{
    // Without flags the rename fails when the target exists, so nothing is overwritten, and a file
    // is not copied to another volume either.
    return ::MoveFileEx(from.c_str(), to.c_str(), 0) != FALSE;
}

// The files that the journal can name, in the order their steps run.
constexpr const char* kFileNames[] = {"system", "desktop", "saver_link", "uninstall_link"};

} // namespace

// The journal's name follows from the folder alone, so a later run for the same folder finds it.
// The other two names depend on what exists now: with "C:\Lumo.setup-new" taken, staging becomes
// "C:\Lumo.setup-new2\". They are therefore journalled, and an undo takes them from there. All
// three lie beside the folder, which lets Switch work by renaming.
INSTransaction::INSTransaction(const std::string& folder)
    : folder_(folder), journal_(WithoutBackslash(folder) + ".setup-journal")
{
    staging_ = FreeName(WithoutBackslash(folder) + ".setup-new") + "\\";
    aside_ = FreeName(WithoutBackslash(folder) + ".setup-old") + "\\";
    if (const char* stop = std::getenv("LUMO_SETUP_STOP_AFTER_STEP"))
        stop_after_ = std::atoi(stop);
}

INSTransaction::~INSTransaction() = default;

// Takes effect in state_ at once but reaches the journal only with the next Write. The key is
// written unescaped, so it must hold no "=" and no line break.
void INSTransaction::Note(const std::string& key, const std::string& value)
{
    state_[key] = value;
    pending_ += key + "=" + Escaped(value) + "\n";
}

// Sends the pending notes and the step record out in one write, the step last, and must come
// before the change it announces. It returns false when no journal is open or fewer bytes were
// written than asked; state_ holds the step even then.
bool INSTransaction::Write(int step)
{
    Note("step", std::to_string(step));
    const std::string text = std::move(pending_);
    pending_.clear();
    return file_ && file_->Write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

// Called once a step's work is done. If it is the step chosen through the environment, the process
// sleeps here until it is ended from outside, leaving the disk and the journal as an interruption
// at that point would.
void INSTransaction::Done(Step step)
{
    if (stop_after_ != step)
        return;
    Log("Stopped after step %s", std::to_string(step));
    for (;;)
        ::Sleep(1000);
}

// Settles what an earlier run left behind. No journal means nothing to do; false means the earlier
// run is still unsettled, and its journal stays for another try.
bool INSTransaction::Recover()
{
    if (!Exists(journal_))
        return true;
    std::map<std::string, std::string> state;
    if (!ReadJournal(journal_, state)) {
        Log("The journal %s of an interrupted installation cannot be read", journal_);
        return false;
    }
    Log("Finishing the interrupted installation of the journal %s", journal_);
    file_ = std::make_unique<UFSRawFile>();
    // Opened for appending, so that the marks of finished undo steps join the records already
    // there.
    if (!file_->Open(journal_.c_str(), UFS_APPEND, 0666)) {
        file_.reset();
        Log("The journal %s cannot be written", journal_);
        return false;
    }
    bool finished = true;
    // From the commit record on, the new installation stands and only the leftovers go; before it,
    // everything journalled is taken back.
    if (std::atoi(Get(state, "step").c_str()) >= kCommitted)
        Finish(state);
    else
        finished = UndoFrom(state);
    file_.reset();
    if (finished)
        ::DeleteFile(journal_.c_str());
    return finished;
}

bool INSTransaction::Begin()
{
    file_ = std::make_unique<UFSRawFile>();
    if (!file_->Open(journal_.c_str(), UFS_WRITE, 0666)) {
        file_.reset();
        return false;
    }
    // From here on Undo has work to do; with no journal opened it returns at once.
    open_ = true;
    Note("folder", folder_);
    Note("staging", staging_);
    // The journal names the staging folder before it is made, so a run that ends between the two
    // leaves no folder unaccounted for.
    if (!Write(kStaging) || !MakeFolder(staging_.c_str())) {
        Undo();
        return false;
    }
    Done(kStaging);
    return true;
}

// Swaps the folders with two renames: the earlier installation goes aside, then staging takes its
// name. On false it leaves things as they are, and the caller must call Undo; Begin, in contrast,
// undoes its own failure.
bool INSTransaction::Switch()
{
    if (FolderExists(folder_.c_str())) {
        Note("aside", aside_);
        if (!Write(kMovedAside) || !Move(WithoutBackslash(folder_), WithoutBackslash(aside_)))
            return false;
    }
    Done(kMovedAside);
    if (!Write(kSwitched) || !Move(WithoutBackslash(staging_), WithoutBackslash(folder_)))
        return false;
    Done(kSwitched);
    return true;
}

// Moves an earlier file at the path aside, then lets make create the new one. The path and the
// aside name are journalled first; a path without an aside name tells the undo that nothing was
// there before. On false, putting things back is left to Undo.
bool INSTransaction::ReplaceFile(Step step, const char* name, const std::string& path,
                                 const std::function<bool()>& make)
{
    const std::string key = name;
    Note(key + ".path", path);
    const bool earlier = Exists(path);
    const std::string aside = earlier ? FreeName(path + ".setup-old") : std::string();
    if (earlier)
        Note(key + ".aside", aside);
    if (!Write(step) || (earlier && !Move(path, aside)))
        return false;
    if (!make())
        return false;
    // Several links share kStartMenu, so one finished link does not yet complete that step.
    if (step != kStartMenu)
        Done(step);
    return true;
}

// Must run before the uninstall entry is touched, because it records whether the key existed and
// the old texts. A value that could not be read gets no record, and the undo then leaves it alone.
void INSTransaction::BeforeEntry(const std::string& key)
{
    Note("entry.key", key);
    HKEY opened = nullptr;
    const bool existed = ::RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &opened) == ERROR_SUCCESS;
    if (opened)
        ::RegCloseKey(opened);
    Note("entry.existed", existed ? "1" : "0");
    for (const char* value : kEntryValues) {
        std::string text;
        if (existed && GetRegString(HKEY_LOCAL_MACHINE, key.c_str(), value, text))
            Note(std::string("entry.") + value, text);
    }
    Write(kRegistered);
}

// Must run before the folder is made; otherwise "existed" would be "1" and an undo would leave the
// new folder behind.
void INSTransaction::BeforeStartMenu(const std::string& folder)
{
    Note("programs.folder", folder);
    Note("programs.existed", FolderExists(folder.c_str()) ? "1" : "0");
    Write(kStartMenu);
}

bool INSTransaction::ReplaceLink(const char* name, const std::string& path, const std::function<bool()>& make)
{
    return ReplaceFile(kStartMenu, name, path, make);
}

// The commit record goes out before Finish deletes the earlier files, since nothing can be put
// back after that. A run cut short in between is completed by Recover, which calls Finish again.
void INSTransaction::Commit()
{
    Write(kCommitted);
    Finish(state_);
    file_.reset();
    ::DeleteFile(journal_.c_str());
    open_ = false;
}

// May run again over its own partial work: names that are already gone are harmless here.
void INSTransaction::Finish(const std::map<std::string, std::string>& state)
{
    if (const std::string aside = Get(state, "aside"); !aside.empty() && FolderExists(aside.c_str()))
        RemoveFolderTree(aside.c_str());
    for (const char* name : kFileNames)
        if (const std::string aside = Get(state, std::string(name) + ".aside"); !aside.empty())
            ::DeleteFile(aside.c_str());
}

bool INSTransaction::Undo()
{
    if (!open_)
        return true;
    // What was noted for the step that failed is written first, so that a
    // kill during the undo leaves it to the next run.
    Write(std::atoi(Get(state_, "step").c_str()));
    const bool undone = UndoFrom(state_);
    file_.reset();
    if (undone)
        ::DeleteFile(journal_.c_str());
    open_ = false;
    return undone;
}

// Each undo step runs once: its mark in the journal keeps a later run from
// repeating it over what an earlier undo step put back.
bool INSTransaction::UndoneOnce(std::map<std::string, std::string>& state, const char* what,
                                const std::function<bool()>& undo)
{
    const std::string mark = std::string("undone.") + what;
    if (state.count(mark))
        return true;
    if (!undo())
        return false;
    // Marked only after success, so a failed step is tried again by the next run.
    state[mark] = "1";
    const std::string line = mark + "=1\n";
    if (file_)
        file_->Write(line.data(), static_cast<int>(line.size()));
    return true;
}

// Works on a copy, to which the marks are added, and goes backwards: files and links, the
// uninstall entry, then the folders. A failed step does not stop the rest; it only makes the
// result false, which keeps the journal.
bool INSTransaction::UndoFrom(const std::map<std::string, std::string>& journal)
{
    std::map<std::string, std::string> state = journal;
    const int step = std::atoi(Get(state, "step").c_str());
    bool whole = true;

    // The files outside the installation folder, the last made first: a new
    // one goes, an earlier one moved aside comes back.
    for (int i = static_cast<int>(std::size(kFileNames)) - 1; i >= 0; --i) {
        const std::string name = kFileNames[i];
        const std::string path = Get(state, name + ".path");
        if (path.empty())
            continue;
        whole &= UndoneOnce(state, kFileNames[i], [&] {
            const std::string aside = Get(state, name + ".aside");
            if (!aside.empty() && !Exists(aside))
                return true; // never moved aside: the earlier file is in place
            // With an earlier file still aside, whatever is at the path now is the new one. It has
            // to go first, as Move does not replace an existing file.
            if (Exists(path)) {
                Log("Undo: removing %s", path);
                if (!::DeleteFile(path.c_str()))
                    return false;
            }
            if (aside.empty())
                return true;
            Log("Undo: putting back %s", path);
            return Move(aside, path);
        });
        // Going backwards, "uninstall_link" has been handled before "saver_link", so both links
        // have had their turn when the folder is removed.
        if (name == "saver_link") {
            // The Start-menu folder goes when this installation made it.
            const std::string programs = Get(state, "programs.folder");
            if (!programs.empty() && Get(state, "programs.existed") == "0")
                whole &= UndoneOnce(state, "programs", [&] {
                    if (FolderExists(programs.c_str())) {
                        Log("Undo: removing %s", programs);
                        RemoveFolder(programs.c_str());
                    }
                    return true;
                });
        }
    }
    if (const std::string key = Get(state, "entry.key"); !key.empty())
        whole &= UndoneOnce(state, "entry", [&] {
            if (Get(state, "entry.existed") != "1") {
                Log("Undo: removing the uninstall entry %s", key);
                // A hive that cannot be read is never written either, so it
                // holds nothing of this installation.
                const LONG rc = ::RegDeleteKey(HKEY_LOCAL_MACHINE, key.c_str());
                return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_BADDB;
            }
            Log("Undo: restoring the uninstall entry %s", key);
            bool restored = true;
            for (const char* value : kEntryValues)
                if (state.count(std::string("entry.") + value))
                    restored &= SetMachineString(key.c_str(), value, Get(state, std::string("entry.") + value).c_str());
            return restored;
        });

    const std::string folder = Get(state, "folder");
    const std::string staging = Get(state, "staging");
    const std::string aside = Get(state, "aside");
    // The order of these three matters: the new installation must leave the folder before the
    // earlier one can return, and it goes back to staging, which is removed last.
    if (step >= kSwitched && !folder.empty() && !staging.empty())
        whole &= UndoneOnce(state, "switch", [&] {
            // The rename uses up the staging folder, so if that still exists, the installation
            // folder is not the new one and must not be moved.
            if (FolderExists(staging.c_str()) || !FolderExists(folder.c_str()))
                return true; // the switch never happened
            Log("Undo: moving the new installation out of %s", folder);
            return Move(WithoutBackslash(folder), WithoutBackslash(staging));
        });
    if (!aside.empty())
        whole &= UndoneOnce(state, "aside", [&] {
            if (!FolderExists(aside.c_str()) || FolderExists(folder.c_str()))
                return true; // never moved aside
            Log("Undo: putting the earlier installation back into %s", folder);
            return Move(WithoutBackslash(aside), WithoutBackslash(folder));
        });
    if (!staging.empty())
        whole &= UndoneOnce(state, "staging", [&] {
            if (!FolderExists(staging.c_str()))
                return true;
            Log("Undo: removing the staging folder %s", staging);
            RemoveFolderTree(staging.c_str());
            // Judged by what is left on disk, so a folder removed only in part counts as a
            // failure.
            return !FolderExists(staging.c_str());
        });
    if (!whole)
        Log("Undo: %s could not be put back completely; the next setup run tries again", folder);
    return whole;
}
