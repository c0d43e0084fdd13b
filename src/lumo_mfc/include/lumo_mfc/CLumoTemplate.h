// Window template keys and their reading.
//
// Every window type declares the keys its template read takes once, as
// CLumoKey entries in a table beside the type (CLumoKeyTable, chained to the
// table of its base class). The type reads each key through CLumoTemplate
// with the entry, so the entry's need, default and range are what the
// engine applies; the skin checker (skinview lint) and the documentation
// test walk the same tables through the type table (CLumoWndTypes).
#pragma once

#include <mfc/afx.h>
#include <win/types.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

class CLumoIni;

// What a template may ask for. No skin needs more; a value beyond these is
// refused, with a report naming the template and the key, before any memory
// is taken for it.
inline constexpr int kLumoMaxCoordinate = 16384; // pixels: positions, edges, sizes, distances
inline constexpr int kLumoMaxCount = 4096;       // faces, buttons, copies, columns, children of a window
inline constexpr int kLumoMaxDepth = 64;         // templates inside templates
inline constexpr int kLumoMaxWindows = 16384;    // windows of one tree

// The shape of a key's value, split by the value-list rule of CLumoIni.
enum class LumoKeyKind {
    Int,     // one integer
    Flag,    // one integer, non-zero is on
    String,  // the value as it stands
    Strings, // a value list of strings
    Ints,    // a value list of integers
    Point,   // two integers x y
    Size,    // two integers cx cy
    Rect,    // four integers left top right bottom
    Rects,   // four integers per rectangle, at least one rectangle
    Word,    // one of the key's words (see CLumoKey::words)
};

// What a 1-based number of a key points into.
enum class LumoKeyRef {
    None,
    Color,
    Font,
    TextAlign,
    Icon,
    Brush,
    Pen,
    RectStyle,
    ColumnStyle,
    Face,        // the window's own faces
    GroupConfig, // the window's group configs
    ChildGroup,  // the window's child groups
};

enum class LumoKeyNeed {
    Optional,
    Required,
    RequiredIfPresent, // needed when the key named by `condition` is given
    RequiredIfSet,     // needed when the key named by `condition` reads non-zero
};

struct CLumoKey {
    // Numbered keys carry "%02d" where the number goes ("face%02d_size").
    const char* name;
    LumoKeyKind kind;
    LumoKeyNeed need = LumoKeyNeed::Optional;
    const char* condition = nullptr;
    // The value an absent Int or Flag key reads as.
    int def = 0;
    // The values an Int key, or each number of a Point, Size, Rect, Rects
    // or Ints key, may take; a value outside refuses the template.
    int min = INT_MIN;
    int max = INT_MAX;
    LumoKeyRef ref = LumoKeyRef::None;
    // A key whose value bounds this one's from above (1-based numbers).
    const char* max_key = nullptr;
    // Word keys: the words, separated by '|', in the order they are tried.
    const char* words = nullptr;
    // Word keys: true when the whole value must equal a word; false when the
    // value need only contain it. Both compare with case.
    bool exact_words = false;

    bool IsNumbered() const;
    // The key's name, with n filled in when it is numbered.
    std::string NameOf(int n = 0) const;
};

// How many items of a value list (a Strings key) a window uses, for a class
// that uses fewer than the list may hold: a caption split at its blanks, or
// more titles than buttons, leaves items nobody sees, which the skin checker
// reports.
struct CLumoItemUse {
    const char* key;   // the list key, of this class or a base class
    const char* items; // what one calls the items, plural ("titles")
    // The number used: a fixed count, or the value of count_key (an Int),
    // or the number of items of count_key (a list).
    int count = 0;
    const char* count_key = nullptr;
    // What the first item is, when it has a role of its own ("the caption").
    const char* first = nullptr;
    // A value of the key that keeps one item whole.
    const char* example = nullptr;
};

// The keys one class adds to those of its base class.
struct CLumoKeyTable {
    const CLumoKeyTable* base;
    std::span<const CLumoKey* const> keys;
    // The lists of this class or its base classes of which it uses fewer
    // items than they hold.
    std::span<const CLumoItemUse> uses = {};

    // Every key of the class, the base classes' first, in reading order.
    std::vector<const CLumoKey*> All() const;
    // The use of the list key by the nearest class that states one; null
    // when every item is used.
    const CLumoItemUse* UseOf(const char* key) const;
};

// One template of a store being read, with reads driven by key entries.
//
// Each read returns TRUE when the key was read: present, with the number of
// pieces its kind takes. An Int or Flag that is not read takes the entry's
// default; other values are left as they were. A key the template needs
// (its entry's need, with its condition) that is not read makes the
// template incomplete: the type's read ends with `return t.Complete();`.
// An Int outside its entry's range raises an Exception naming the template
// and the key.
class CLumoTemplate {
public:
    CLumoTemplate(CLumoIni* pIni, const char* name);

    CLumoIni* Ini() const { return m_pIni; }
    const char* Name() const { return m_name.c_str(); }

    BOOL Has(const CLumoKey& key, int n = 0) const;
    // Whether the template needs the key (its need, with its condition).
    BOOL Needs(const CLumoKey& key) const;
    // FALSE once a needed key was not read.
    BOOL Complete() const { return m_bComplete; }

    BOOL Int(const CLumoKey& key, int& value, int n = 0) const;
    BOOL Flag(const CLumoKey& key, BOOL& value) const;
    BOOL String(const CLumoKey& key, CString& value, int n = 0) const;
    // The stored value as it stands (quotes removed), for texts.
    BOOL Text(const CLumoKey& key, std::string& value) const;
    // Appends the pieces of the value list; a value without pieces is not
    // read.
    BOOL Strings(const CLumoKey& key, CStringArray& list, int n = 0) const;
    BOOL Ints(const CLumoKey& key, std::vector<int>& list, int n = 0) const;
    BOOL Point(const CLumoKey& key, POINT& point, int n = 0) const;
    BOOL Size(const CLumoKey& key, SIZE& size, int n = 0) const;
    BOOL Rect(const CLumoKey& key, RECT& rect) const;
    BOOL Rects(const CLumoKey& key, std::vector<RECT>& rects) const;
    // The index of the first of the key's words that the value matches, or
    // -1 (absent, or no word matches).
    int Word(const CLumoKey& key) const;

private:
    // The result of a read: TRUE when read; a needed key that was not read
    // makes the template incomplete.
    BOOL Result(const CLumoKey& key, bool read) const;
    // Raises the refusal of a value outside the key's range.
    void CheckRange(const CLumoKey& key, int value, int n) const;

    CLumoIni* m_pIni;
    std::string m_name;
    mutable BOOL m_bComplete = TRUE;
};

// The index of the first word of the entry that the value matches, or -1.
int MatchKeyWord(const CLumoKey& key, const char* value);
