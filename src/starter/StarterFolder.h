// A temporary folder of the starter: "_temp\", or "_temp01\" to "_temp99\"
// when that name is taken, below a location. The starter that made it keeps
// a marker file inside locked for as long as it lives, so that a later
// starter can tell a folder left behind by a starter that was killed (the
// marker is there and nobody holds its lock) from one in use and from a
// folder of the user's own (no marker), and removes only the first kind.
#pragma once

#include <string>

class StarterFolder {
public:
    // Makes the first free name below the location (a folder that was there
    // before is never used) with its marker, locked. Raises "error: Can't
    // create temporary directory" when none can be made.
    explicit StarterFolder(const std::string& location);
    // Removes the folder, unless Keep was called.
    ~StarterFolder();
    StarterFolder(const StarterFolder&) = delete;
    StarterFolder& operator=(const StarterFolder&) = delete;

    // The folder's path, ending with "\".
    const std::string& Path() const { return path_; }
    // Removes the folder with everything in it.
    void Remove();
    // Leaves the folder in place, for a program that may still run from it.
    // Its lock ends with this starter, so a later starter removes it.
    void Keep() { keep_ = true; }

    // Removes every folder below the location that a starter made and left
    // behind: its marker is there and no live starter holds the marker's
    // lock. Each removal is logged.
    static void RemoveLeftovers(const std::string& location);

private:
    std::string path_;
    int marker_ = -1;
    bool keep_ = false;
    bool removed_ = false;
};
