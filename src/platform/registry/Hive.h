// One registry hive in memory: a tree of keys with typed values, and its
// text form. Key and value names are matched without regard to ASCII case
// and keep the spelling they were created with.
#pragma once

#include <win/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The bounds of what a hive holds, kept by the writers and checked when a
// hive file is read: a value's data, keys below the root, the whole file.
constexpr size_t kMaxValueBytes = 1u << 20;
constexpr size_t kMaxKeyDepth = 512;
constexpr size_t kMaxHiveBytes = 64u << 20;

// Folds ASCII letters to lower case; the key of every name lookup.
std::string FoldName(std::string_view name);

struct Value {
    std::string name;
    DWORD type = 0;
    std::string data; // the stored bytes, exactly cbData of them
};

struct Key {
    std::string name;
    std::map<std::string, Value> values;              // by folded name
    std::map<std::string, std::unique_ptr<Key>> subkeys; // by folded name

    Key* FindSubkey(std::string_view name) const;
    const Value* FindValue(std::string_view name) const;
};

class Hive {
public:
    Key& Root() { return root_; }
    const Key& Root() const { return root_; }

    // The key at a path of components below the root, or null.
    Key* Find(const std::vector<std::string>& path);
    // The key at a path, created with its missing parents; *created tells
    // whether the last component was new.
    Key& Create(const std::vector<std::string>& path, bool* created);

    // The text form (docs/registry.md). Parsing gives nothing for a text
    // that is not a hive; *error then names the line.
    std::string Serialize() const;
    static std::optional<Hive> Parse(std::string_view text, std::string* error);

private:
    Key root_;
};

// Splits a key path at "\". Empty paths give no components; an empty
// component (a leading or doubled "\") makes the path invalid. One trailing
// "\" is allowed.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

} // namespace platform::registry
