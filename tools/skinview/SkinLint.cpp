/*
 * Checks the template files of a skin folder against what the skin engine reads, and collects
 * every mismatch it meets as a Finding instead of stopping at the first. LintSkin runs one Linter,
 * which opens the main template file and then the message box files in turn. In the main file the
 * face bitmap comes first, then the resource tables, then the windows, because rectangles are
 * tested against the bitmap's size and numbers against the table sizes. Both sizes are kept when
 * the next file is opened. Windows are walked depth first from the frame through their children.
 */
#include "SkinLint.h"

#include <base/Exception.h>
#include <lumo_mfc/CLumoWnd.h>
#include <lumo_mfc/CLumoWndTypes.h>
#include <lumo_mfc/CPicture.h>
#include <platform/paths.h>
#include <ufs/UFSIni.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace skinview {
namespace {

// Works on its own copy, byte by byte. The cast to unsigned char is needed for bytes above 127:
// toupper and tolower are undefined for negative values other than EOF. Upper serves to compare
// template names, Lower to compare file names and words.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
// The format must take exactly one int. Text longer than 63 characters would be cut off by
// snprintf, not written past the buffer.
std::string Numbered(const char* format, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}
// The two-digit form used in numbered keys: 3 gives "03", 12 gives "12".
std::string Two(int n) { return Numbered("%02d", n); }

// Only the size is kept, since rectangles are tested and no pixels are read. While loaded is false
// InBitmap tests nothing, so one missing bitmap does not bring a finding for each rectangle.
struct Bitmap {
    bool loaded = false;
    int width = 0;
    int height = 0;
};

// Each count is also the highest valid number of its table, because the numbers in the templates
// start at 1. LoadTables fills them from the main file; they stay 0 when that file cannot be
// opened.
struct Tables {
    int colors = 0, fonts = 0, aligns = 0, icons = 0, brushes = 0, pens = 0, rects = 0, columns = 0;
};

// Meant for one Run per object: the findings only ever grow. file_, ini_ and visited_ belong to
// the file opened last, while bitmap_ and tables_ carry over from one file to the next.
class Linter {
public:
    explicit Linter(std::string dir) : dir_(std::move(dir)) {}

    std::vector<Finding> Run()
    {
        if (!std::filesystem::is_directory(dir_)) {
            Add("-", "-", "-", "the skin folder does not exist");
            return findings_;
        }
        // When the main file cannot be opened, Open has already recorded why, and the box files
        // are still checked.
        if (Open(kMainTemplateFile)) {
            CheckFaceBitmap(true);
            LoadTables();
            CheckFrame();
            // TAB_WND is walked as a root of its own. The two dashes would name the parent in a
            // finding about a template that contains itself, which an empty stack cannot produce.
            // If the frame's walk has already reached TAB_WND, visited_ keeps it from being
            // checked twice.
            CheckTemplate("TAB_WND", {}, "-", "-");
        }
        for (const char* box : kBoxTemplateFiles) {
            // The tables are not loaded again here: numbers in a box file are tested against the
            // tables of the main file.
            if (Open(box)) {
                CheckFaceBitmap(false);
                CheckFrame();
            }
        }
        return findings_;
    }

private:
    // ---------------------------------------------------------------- files

    bool Open(const char* name)
    {
        // Set before anything can fail, so that the findings below name this file. visited_ is
        // emptied because a template of the same name in another file is a different one, and a
        // new UFSIni keeps keys of the previous file from showing through.
        file_ = name;
        visited_.clear();
        ini_ = std::make_unique<UFSIni>();
        const std::optional<std::string> host = FindFile(name);
        if (!host) {
            Add("-", "-", "the file is missing");
            return false;
        }
        // A load that throws becomes a finding, and Run goes on with the next file.
        try {
            ini_->Load(platform::WindowsPathOf(*host).c_str());
        } catch (const Exception&) {
            Add("-", "-", "the file cannot be read");
            return false;
        }
        return true;
    }

    // The engine's file names match without regard to case.
    std::optional<std::string> FindFile(const std::string& name) const
    {
        // With the error code, a folder that cannot be opened gives an empty walk and so "not
        // found" instead of an exception. Only the folder itself is searched, not its subfolders;
        // where names differ only in case, the first one listed wins.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, error))
            if (Lower(entry.path().filename().string()) == Lower(name) && entry.is_regular_file())
                return entry.path().string();
        return std::nullopt;
    }

    // Files the finding under the file opened last. The overload with four strings names the file
    // itself, as Run does before any file is open.
    void Add(const std::string& group, const std::string& key, const std::string& message)
    {
        Add(file_, group, key, message);
    }
    void Add(const std::string& file, const std::string& group, const std::string& key, const std::string& message)
    {
        findings_.push_back({file, group, key, message});
    }

    // ---------------------------------------------------------------- reads

    bool Has(const std::string& group, const std::string& key)
    {
        // The value is read and thrown away; only whether the read succeeded counts.
        std::string value;
        return Str(group, key, value);
    }
    bool Str(const std::string& group, const std::string& key, std::string& value)
    {
        // A read that throws counts as an absent key, so a damaged value ends in a finding of the
        // caller and not in the end of the run.
        try {
            return ini_->ReadString(group.c_str(), key.c_str(), value, false);
        } catch (const Exception&) {
            return false;
        }
    }
    // An empty list can mean an absent key, an empty value or a failed read. Callers that walk
    // numbered keys take it as the end of the numbering. The list is cleared after an exception so
    // that no half-read list gets out.
    std::vector<std::string> Pieces(const std::string& group, const std::string& key)
    {
        std::vector<std::string> list;
        try {
            ini_->ReadStrings(group.c_str(), key.c_str(), list, false);
        } catch (const Exception&) {
            list.clear();
        }
        return list;
    }
    std::optional<int> Int(const std::string& group, const std::string& key)
    {
        std::string value;
        if (!Str(group, key, value))
            return std::nullopt;
        // atoi takes the leading digits: "12px" gives 12 and "abc" gives 0. Nothing is returned
        // only when the key is absent, so text that is not a number passes as 0.
        return std::atoi(value.c_str());
    }
    // Exactly count integers, or nothing.
    std::optional<std::vector<int>> Ints(const std::string& group, const std::string& key, size_t count)
    {
        std::vector<std::string> pieces = Pieces(group, key);
        // The result does not tell a missing key from one with the wrong number of pieces; callers
        // that report the difference ask Has as well.
        if (pieces.size() != count)
            return std::nullopt;
        std::vector<int> numbers;
        for (const std::string& piece : pieces)
            numbers.push_back(std::atoi(piece.c_str()));
        return numbers;
    }
    // A required list of count integers: reports a missing or malformed key.
    std::optional<std::vector<int>> NeedInts(const std::string& group, const std::string& key, size_t count,
                                             const std::string& why)
    {
        if (!Has(group, key)) {
            Add(group, key, "missing required key" + why);
            return std::nullopt;
        }
        auto numbers = Ints(group, key, count);
        if (!numbers)
            Add(group, key, "needs " + std::to_string(count) + (count == 1 ? " integer" : " integers"));
        return numbers;
    }
    std::optional<int> NeedInt(const std::string& group, const std::string& key, const std::string& why = "")
    {
        // Tests only that the key is there; its range is not looked at.
        std::optional<int> value = Int(group, key);
        if (!value)
            Add(group, key, "missing required key" + why);
        return value;
    }
    // A 1-based number into a table of size entries.
    void InTable(const std::string& group, const std::string& key, int number, int size, const char* table)
    {
        // With three pens, 1 to 3 pass, while 0 and 4 are reported, the latter as "pen 4 does not
        // exist (3 pens)". With an empty table every number is reported.
        if (number < 1 || number > size)
            Add(group, key,
                std::string(table) + " " + std::to_string(number) + " does not exist (" + std::to_string(size) + " " +
                    table + (size == 1 ? "" : "s") + ")");
    }
    void InTableIfSet(const std::string& group, const std::string& key, int size, const char* table)
    {
        // An absent key passes, which lets a style leave the value to the one it inherits from.
        if (std::optional<int> number = Int(group, key))
            InTable(group, key, *number, size, table);
    }

    // ---------------------------------------------------------------- bitmap

    void CheckFaceBitmap(bool main)
    {
        std::string name;
        if (!Str("FACE_BITMAP", "face01", name)) {
            Add("FACE_BITMAP", "face01", "missing required key: the face bitmap");
            return;
        }
        // The comparison is exact, unlike that of file names. For a box the early return leaves
        // bitmap_ as it was, so its rectangles are tested against the bitmap loaded last.
        if (name == "default") {
            if (main)
                Add("FACE_BITMAP", "face01", "\"default\" shares the main window's bitmap; the main skin must name a file");
            return;
        }
        std::optional<std::string> host = FindFile(name);
        if (!host) {
            Add("FACE_BITMAP", "face01", "bitmap file " + name + " is not in the skin folder");
            return;
        }
        // The engine's own loader decides what it can draw from.
        CPicture picture;
        if (!picture.Load(platform::WindowsPathOf(*host).c_str())) {
            // The loader's own reason is preferred; the general list of readable formats is shown
            // only when it gives none.
            Add("FACE_BITMAP", "face01",
                name + " cannot be loaded: " +
                    (picture.Problem().empty() ? "the engine reads whole, uncompressed, bottom-up bitmaps of 1, 4, 8, "
                                                 "24 or 32 bits per pixel"
                                               : picture.Problem()));
            return;
        }
        bitmap_ = {true, picture.GetWidth(), picture.GetHeight()};
    }

    // A source rectangle of the face bitmap.
    void InBitmap(const std::string& group, const std::string& key, int x, int y, int cx, int cy)
    {
        if (!bitmap_.loaded)
            return;
        // A rectangle may touch the right and bottom edges: in a bitmap 512 wide, x = 500 with a
        // width of 12 passes and with 13 is reported.
        if (x < 0 || y < 0 || cx < 0 || cy < 0 || x + cx > bitmap_.width || y + cy > bitmap_.height)
            Add(group, key,
                "rectangle " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(cx) + " x " +
                    std::to_string(cy) + " lies outside the " + std::to_string(bitmap_.width) + " x " +
                    std::to_string(bitmap_.height) + " face bitmap");
    }

    // Reads face record n of a group (prefix "face" or "icon"); nothing when
    // the record is absent. Reports a record that is only half there.
    enum class Face { kAbsent, kBroken, kRead };
    Face ReadFace(const std::string& group, const std::string& prefix, int n)
    {
        const std::string base = prefix + Two(n) + "_";
        const bool has_size = Has(group, base + "size"), has_pos = Has(group, base + "pos");
        // Only a record with neither key is absent, which is the normal end of a numbering. One
        // key alone is a mistake and gives kBroken.
        if (!has_size && !has_pos)
            return Face::kAbsent;
        auto size = Ints(group, base + "size", 2);
        auto pos = Ints(group, base + "pos", 2);
        if (!size || !pos) {
            // One finding per broken record: the size is named first when both keys are bad.
            const std::string key = !size ? base + "size" : base + "pos";
            Add(group, key, Has(group, key) ? "needs 2 integers" : "missing required key: the face is incomplete");
            return Face::kBroken;
        }
        // A rectangle outside the bitmap is reported, but the record still counts as read.
        // Otherwise each number that points at this face would bring a finding too. The same holds
        // for a malformed target or transparent below.
        InBitmap(group, base + "pos", (*pos)[0], (*pos)[1], (*size)[0], (*size)[1]);
        for (const char* optional : {"target", "transparent"})
            if (Has(group, base + optional) && !Ints(group, base + optional, 2))
                Add(group, base + optional, "needs 2 integers");
        return Face::kRead;
    }

    // ---------------------------------------------------------------- tables

    // A table entry is absent when none of its keys is there. Reads entries
    // 01, 02, ... until one is absent or read_entry returns false (the entry
    // ends the table); an entry present after an absent one is never read by
    // the engine, which is reported. Returns the number of entries read.
    int ReadTable(const std::string& group, const std::string& prefix, const std::vector<std::string>& keys,
                  const std::function<bool(const std::string& base, int n)>& read_entry)
    {
        // Any one of the keys makes an entry present, so an incomplete entry reaches read_entry
        // and is reported there instead of passing for the end of the table.
        auto present = [&](int n) {
            return std::any_of(keys.begin(), keys.end(),
                               [&](const std::string& key) { return Has(group, prefix + Two(n) + key); });
        };
        int n = 1;
        for (;; ++n) {
            if (!present(n)) {
                // Looks one entry past the gap: with 01, 02 and 04 present, the table has two
                // entries and 04 is reported. The finding is filed under the entry's first key,
                // whichever of its keys is there.
                if (present(n + 1))
                    Add(group, prefix + Two(n + 1) + keys.front(),
                        "never read: the table ends at entry " + Two(n) + ", which is missing");
                break;
            }
            // A rejected entry is not counted: if 03 is refused, the result is 2, and later
            // numbers above 2 are reported as pointing nowhere.
            if (!read_entry(prefix + Two(n), n))
                break;
        }
        return n - 1;
    }

    void LoadTables()
    {
        // The order follows the references: brushes and pens point at colours, rect styles at pens
        // and colours, column styles at fonts, aligns, icons, colours and rect styles. A table
        // moved ahead of one it points at would be tested against a count of 0.
        LoadFonts();
        LoadAligns();
        tables_.icons = ReadTable("ICONS", "icon", {"_size", "_pos"},
                                  [&](const std::string&, int n) { return ReadFace("ICONS", "icon", n) == Face::kRead; });
        LoadColors();
        tables_.brushes = LoadPaint("BRUSH_STYLES", "bs", false);
        tables_.pens = LoadPaint("PEN_STYLES", "ps", true);
        LoadRects();
        LoadColumns();
    }

    void LoadColors()
    {
        const std::string g = "COLORS";
        // The suffix is empty because the entry is a single key, such as c01.
        tables_.colors = ReadTable(g, "c", {""}, [&](const std::string& key, int) {
            std::vector<std::string> pieces = Pieces(g, key);
            // Two pieces name a pixel, tested as a rectangle of 1 x 1: "3 0" needs pixel (3, 0) to
            // exist. A pixel outside the bitmap is reported without ending the table; a wrong
            // number of pieces, or none, ends it.
            if (pieces.size() == 2) {
                InBitmap(g, key, std::atoi(pieces[0].c_str()), std::atoi(pieces[1].c_str()), 1, 1);
            } else if (pieces.size() != 3 && pieces.size() != 1) {
                Add(g, key, "a colour is 3 integers (red green blue), 2 (a pixel of the face bitmap) or one word "
                            "(no colour); the table ends here");
                return false;
            }
            return true;
        });
    }

    // Reports the first of keys that the entry lacks; false when one is.
    bool NeedAll(const std::string& g, const std::string& base, const std::vector<std::string>& keys,
                 const std::string& why)
    {
        // Stops at the first missing key, since the entry ends the table anyway and further
        // findings about it would add nothing.
        for (const std::string& key : keys)
            if (!Has(g, base + key)) {
                Add(g, base + key, "missing required key" + why + "; the table ends here");
                return false;
            }
        return true;
    }

    void LoadFonts()
    {
        const std::string g = "FONTS";
        // _charset may be left out, but it is among the keys that make an entry present. An entry
        // with nothing but _charset is therefore reported as incomplete.
        const std::vector<std::string> required = {"_name", "_filename", "_size", "_bold", "_italic", "_swiss"};
        std::vector<std::string> keys = required;
        keys.push_back("_charset");
        tables_.fonts = ReadTable(g, "font", keys, [&](const std::string& base, int) {
            if (!NeedAll(g, base, required, ""))
                return false;
            std::string file;
            Str(g, base + "_filename", file);
            // A missing font file does not end the table, so the entries after it keep their
            // numbers and are still checked.
            if (!FindFile(file))
                Add(g, base + "_filename", "font file " + file + " is not in the skin folder");
            return true;
        });
    }

    // A key whose value must be one word that begins with one of words
    // (exact: true, the whole word, without regard to case).
    bool NeedWord(const std::string& g, const std::string& key, const std::vector<std::string>& words, bool exact)
    {
        std::vector<std::string> pieces = Pieces(g, key);
        // With exact, the value is lowered before comparing, so the words must be passed in lower
        // case: "Solid" matches solid. Without it only the beginning counts and case matters:
        // "middle" matches mid, "Left" does not match left.
        const bool known =
            pieces.size() == 1 && std::any_of(words.begin(), words.end(), [&](const std::string& word) {
                return exact ? Lower(pieces[0]) == word : pieces[0].rfind(word, 0) == 0;
            });
        if (known)
            return true;
        std::string list;
        // Joins the words for the message, as in "left, center or right".
        for (size_t i = 0; i < words.size(); ++i)
            list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        Add(g, key,
            (Has(g, key) ? "must be " + list + (exact ? "" : " (lower case)") : std::string("missing required key")) +
                "; the table ends here");
        return false;
    }

    void LoadAligns()
    {
        const std::string g = "TEXT_ALIGNS";
        tables_.aligns = ReadTable(g, "ta", {"_halign", "_valign"}, [&](const std::string& base, int) {
            // The second word is looked at only when the first is good, so an entry gives at most
            // one finding before it ends the table.
            return NeedWord(g, base + "_halign", {"left", "center", "right"}, false) &&
                   NeedWord(g, base + "_valign", {"top", "mid", "bottom"}, false);
        });
    }

    // Brushes and pens: a colour number, a type word, and for pens a width.
    int LoadPaint(const std::string& g, const std::string& prefix, bool pen)
    {
        std::vector<std::string> keys = {"_color", "_type"};
        if (pen)
            keys.push_back("_width");
        return ReadTable(g, prefix, keys, [&](const std::string& base, int) {
            if (!NeedAll(g, base, keys, ""))
                return false;
            // The type is tested before the colour because a wrong type ends the table, while a
            // colour number out of range is only reported and the entry still counts.
            if (!NeedWord(g, base + "_type", pen ? std::vector<std::string>{"solid", "dot"}
                                                 : std::vector<std::string>{"solid", "halftone"},
                          true))
                return false;
            // NeedAll has found the key, so Int holds a value here.
            InTable(g, base + "_color", *Int(g, base + "_color"), tables_.colors, "colour");
            return true;
        });
    }

    void LoadRects()
    {
        const std::string g = "RECT_STYLES";
        // _inherit must stay first: LoadStyles skips the first key when it asks for all the
        // others.
        const std::vector<std::string> keys = {"_inherit", "_penT", "_penL", "_penB", "_penR", "_thickT",
                                               "_thickL", "_thickR", "_thickB", "_fillcolor"};
        tables_.rects = LoadStyles(g, "rect", keys, [&](const std::string& base) {
            // A pen of 0 or less is not looked up, so only positive numbers are tested.
            for (const char* side : {"_penT", "_penL", "_penB", "_penR"})
                if (std::optional<int> pen = Int(g, base + side); pen && *pen > 0)
                    InTable(g, base + side, *pen, tables_.pens, "pen");
            for (const char* side : {"_thickT", "_thickL", "_thickR", "_thickB"})
                if (std::optional<int> thick = Int(g, base + side); thick && (*thick < 0 || *thick > 127))
                    Add(g, base + side, "a side is 0 to 127 lines thick");
            // Only -1 is exempt here; a fill colour of 0 is reported, unlike a pen of 0.
            if (std::optional<int> fill = Int(g, base + "_fillcolor"); fill && *fill != -1)
                InTable(g, base + "_fillcolor", *fill, tables_.colors, "colour");
        });
    }

    void LoadColumns()
    {
        const std::string g = "COLLUMN_STYLES";
        const std::vector<std::string> keys = {"_inherit", "_font",    "_color_back", "_color_fore", "_align",
                                               "_hborder", "_vborder", "_minsize",    "_icon",       "_rect_style"};
        tables_.columns = LoadStyles(g, "cs", keys, [&](const std::string& base) {
            InTableIfSet(g, base + "_font", tables_.fonts, "font");
            InTableIfSet(g, base + "_color_fore", tables_.colors, "colour");
            InTableIfSet(g, base + "_align", tables_.aligns, "text align");
            // Negative values are not looked up, and 0 is tested as colour 1, so it passes as soon
            // as the table has one entry.
            if (std::optional<int> back = Int(g, base + "_color_back"); back && *back >= 0)
                InTable(g, base + "_color_back", std::max(*back, 1), tables_.colors, "colour");
            // For icons and rect styles 0 and below are not looked up.
            if (std::optional<int> icon = Int(g, base + "_icon"); icon && *icon > 0)
                InTable(g, base + "_icon", *icon, tables_.icons, "icon");
            if (std::optional<int> rect = Int(g, base + "_rect_style"); rect && *rect > 0)
                InTable(g, base + "_rect_style", *rect, tables_.rects, "rect style");
            if (Has(g, base + "_minsize") && !Ints(g, base + "_minsize", 2))
                Add(g, base + "_minsize", "needs 2 integers");
        });
    }

    // Styles with inheritance: inherit is required; without a base (0 or
    // less) every key is; a base must be an entry read before.
    int LoadStyles(const std::string& g, const std::string& prefix, const std::vector<std::string>& keys,
                   const std::function<void(const std::string& base)>& check_values)
    {
        return ReadTable(g, prefix, keys, [&](const std::string& base, int n) {
            // Read by itself first, because it decides whether the other keys are required.
            std::optional<int> inherit = Int(g, base + "_inherit");
            if (!inherit) {
                Add(g, base + "_inherit", "missing required key; the table ends here");
                return false;
            }
            // The list starts at the second key since _inherit has just been read. With a base,
            // missing keys are no mistake and only the values given are checked.
            if (*inherit <= 0 && !NeedAll(g, base, {keys.begin() + 1, keys.end()}, " (the style inherits nothing)"))
                return false;
            // Style 03 may inherit from 1 or 2; 3 and above are reported. The entry still counts,
            // so the rest of the table is read.
            if (*inherit >= n)
                Add(g, base + "_inherit", "inherits from style " + Two(*inherit) + ", which is not read before it");
            check_values(base);
            return true;
        });
    }

    // ---------------------------------------------------------------- templates

    void CheckFrame()
    {
        const CLumoWndType* frame = CLumoWndTypes::Find(LUMO_FRAME);
        // Goes to CheckWindow directly because CheckTemplate refuses a frame. The path starts with
        // FRAME_WND, so a window below that names it as its child is reported as a loop.
        CheckWindow("FRAME_WND", *frame, {"FRAME_WND"});
    }

    // Placement of a template as the engine reads it: by edges when wnd_top
    // is there, else by position when wnd_pos is, else the type's default.
    bool PlacedByEdges(const std::string& name)
    {
        std::string type_name;
        if (Has(name, "wnd_top"))
            return true;
        // Without a readable wnd_type the answer is false; CheckTemplate reports that template
        // when it gets there.
        if (Has(name, "wnd_pos") || !Str(name, "wnd_type", type_name))
            return false;
        const CLumoWndType* type = CLumoWndTypes::Find(type_name.c_str());
        return type && EdgesByDefault(*type);
    }

    // Whether a window of the type starts placed by edges: the engine's own
    // constructor says.
    static bool EdgesByDefault(const CLumoWndType& type)
    {
        // Builds a window object just to read its flags and drops it on return. A type that gives
        // no object counts as not placed by edges.
        std::unique_ptr<CLumoWnd> sample = CLumoWndTypes::Make(type);
        return sample && (sample->m_dwFlags & LUMO_WF_EDGES) != 0;
    }

    void CheckTemplate(const std::string& name, const std::vector<std::string>& stack, const std::string& from_group,
                       const std::string& from_key)
    {
        // This test has to come before visited_: each ancestor is already in that set, so a loop
        // would otherwise end silently. For the path FRAME_WND, PAGE, LIST with PAGE named again,
        // the message shows "PAGE > LIST > PAGE", and the finding goes to the key that names the
        // child.
        for (size_t i = 0; i < stack.size(); ++i)
            if (Upper(stack[i]) == Upper(name)) {
                std::string path;
                for (size_t k = i; k < stack.size(); ++k)
                    path += stack[k] + " > ";
                Add(from_group, from_key, "template " + name + " contains itself (" + path + name + ")");
                return;
            }
        std::string type_name;
        // Reported under the template's own name, not under its parent's key.
        if (!Str(name, "wnd_type", type_name)) {
            Add(name, "wnd_type", "missing required key (is there a template of this name?)");
            return;
        }
        const CLumoWndType* type = CLumoWndTypes::Find(type_name.c_str());
        if (!type) {
            Add(name, "wnd_type", "unknown window type '" + type_name + "'");
            return;
        }
        if (type->code == LUMO_FRAME) {
            Add(name, "wnd_type", "a frame cannot be a child window");
            return;
        }
        // A template used by several parents is checked at the first visit only, which also keeps
        // its findings from being repeated. It is entered only after the tests above, so a
        // template that fails them is reported for each use.
        if (!visited_.insert(Upper(name)).second)
            return;
        // Each child gets its own copy of the path, so siblings do not appear as each other's
        // ancestors.
        std::vector<std::string> path = stack;
        path.push_back(name);
        CheckWindow(name, *type, path);
    }

    // What a window's numbers may point at besides the resource tables.
    struct OwnCounts {
        int faces = 0;
        int groups = 0;
        int configs = 0;
    };

    // Gathers the window's children, groups, configs and faces first, then checks its keys, and
    // goes down into the children last. The counts in own must be complete before CheckKey runs,
    // since keys may point at a face, a config or a child group by number.
    void CheckWindow(const std::string& name, const CLumoWndType& type, const std::vector<std::string>& path)
    {
        // Children: the child groups, or wnd_childs.
        std::vector<std::pair<std::string, std::string>> children; // (template, key naming it)
        OwnCounts own;
        for (int n = 1;; ++n) {
            const std::string key = "wnd_group" + Two(n);
            std::vector<std::string> members = Pieces(name, key);
            if (members.empty())
                break;
            bool whole = true;
            // Only the first member without wnd_ident is reported. If that is in group 02 of
            // three, own.groups stays 1, the children of groups 02 and 03 are not walked from
            // here, and a config that names group 2 is reported below.
            for (const std::string& member : members)
                if (whole && !Has(member, "wnd_ident")) {
                    Add(name, key, "template " + member + " has no wnd_ident, so group " + Two(n) +
                                       " and the groups after it are dropped");
                    whole = false;
                }
            if (!whole)
                break;
            ++own.groups;
            for (const std::string& member : members)
                children.emplace_back(member, key);
        }
        // Configs are read only when at least one group is whole; wnd_childs is read only when
        // there is none.
        if (own.groups > 0) {
            for (int n = 1;; ++n) {
                const std::string key = "wnd_group_config" + Two(n);
                std::vector<std::string> numbers = Pieces(name, key);
                if (numbers.empty())
                    break;
                // A config counts even when one of its group numbers is wrong, so that later
                // configs keep their numbers.
                ++own.configs;
                for (const std::string& number : numbers)
                    InTable(name, key, std::atoi(number.c_str()), own.groups, "child group");
            }
            if (own.configs == 0)
                Add(name, "wnd_group_config01", "missing required key (the window has child groups)");
            NeedInt(name, "wnd_group_active_config", " (the window has child groups)");
        } else {
            for (const std::string& child : Pieces(name, "wnd_childs"))
                children.emplace_back(child, "wnd_childs");
        }

        // The numbering ends at the first record that is absent or broken; faces after it are not
        // counted.
        for (int n = 1;; ++n) {
            if (ReadFace(name, "face", n) != Face::kRead)
                break;
            ++own.faces;
        }
        // A count of 0 is treated like an absent one and needs no other keys.
        if (std::optional<int> count = Int(name, "faces_count"); count && *count != 0) {
            auto size = Ints(name, "faces_size", 2), start = Ints(name, "faces_start", 2),
                 shift = Ints(name, "faces_shift", 2);
            if (!size || !start || !shift) {
                Add(name, "faces_count", "needs faces_size, faces_start and faces_shift, two integers each");
            } else {
                // Testing the first and the last face is enough, because the shift is constant and
                // the faces between lie between them. With a count of 4, a start of 10 0 and a
                // shift of 20 0, the last face starts at x = 70.
                const int last = *count - 1;
                InBitmap(name, "faces_start", (*start)[0], (*start)[1], (*size)[0], (*size)[1]);
                InBitmap(name, "faces_shift", (*start)[0] + last * (*shift)[0], (*start)[1] + last * (*shift)[1],
                         (*size)[0], (*size)[1]);
                // Added to the numbered faces. A negative count adds nothing instead of lowering
                // the total.
                own.faces += std::max(*count, 0);
            }
        }

        // A frame is not asked for a placement of its own.
        if (type.code != LUMO_FRAME)
            CheckPlacement(name, type);
        for (const CLumoKey* key : type.keys->All())
            CheckKey(name, *key, own);
        CheckTypeSpecifics(name, type, own);

        // Only these two row types, and only with the switch on, lay out their children in a way
        // that needs them placed by position.
        const bool flows = (type.code == LUMO_ROW || type.code == LUMO_ROW_OF_STATIC_WNDS) &&
                           Int(name, "wnd_auto_child_reposition").value_or(0) != 0;
        // A child may be a member of several groups; the set limits this finding to one per child
        // and parent.
        std::set<std::string> reported;
        for (const auto& [child, key] : children) {
            if (flows && PlacedByEdges(child) && reported.insert(Upper(child)).second)
                Add(name, key, "child " + child + " is placed by edges; children of a row need wnd_pos and wnd_size");
            CheckTemplate(child, path, name, key);
        }
    }

    void CheckPlacement(const std::string& name, const CLumoWndType& type)
    {
        // Same order of precedence as PlacedByEdges: wnd_top settles the matter even when wnd_pos
        // is there too.
        if (Has(name, "wnd_top"))
            return;
        if (!Has(name, "wnd_pos")) {
            if (!EdgesByDefault(type))
                Add(name, "wnd_pos", std::string("missing required key: a ") + type.name +
                                         " window needs wnd_pos and wnd_size, or wnd_top");
            return;
        }
        // wnd_size is asked for only when wnd_pos itself is two integers, so a malformed position
        // does not bring a second finding here.
        if (Ints(name, "wnd_pos", 2))
            NeedInts(name, "wnd_size", 2, " (the window is placed by wnd_pos)");
    }

    // Whether the template needs the key, by the key's entry.
    bool Needed(const std::string& name, const CLumoKey& key)
    {
        // RequiredIfPresent asks only whether the other key is there, with whatever value;
        // RequiredIfSet needs its value to be other than 0, and an absent key counts as 0.
        switch (key.need) {
        case LumoKeyNeed::Optional:
            return false;
        case LumoKeyNeed::Required:
            return true;
        case LumoKeyNeed::RequiredIfPresent:
            return Has(name, key.condition);
        case LumoKeyNeed::RequiredIfSet:
            return Int(name, key.condition).value_or(0) != 0;
        }
        return false;
    }

    // What a 1-based number of a key points into: its name and how many
    // entries it has.
    struct Target {
        const char* name;
        int size;
    };
    // Resource kinds take their size from tables_, which is the same for every window; faces,
    // group configs and child groups take theirs from the window being checked. None gives a size
    // of 0, and CheckKey does not ask for it.
    Target TargetOf(LumoKeyRef ref, const OwnCounts& own) const
    {
        switch (ref) {
        case LumoKeyRef::Color:
            return {"colour", tables_.colors};
        case LumoKeyRef::Font:
            return {"font", tables_.fonts};
        case LumoKeyRef::TextAlign:
            return {"text align", tables_.aligns};
        case LumoKeyRef::Icon:
            return {"icon", tables_.icons};
        case LumoKeyRef::Brush:
            return {"brush", tables_.brushes};
        case LumoKeyRef::Pen:
            return {"pen", tables_.pens};
        case LumoKeyRef::RectStyle:
            return {"rect style", tables_.rects};
        case LumoKeyRef::ColumnStyle:
            return {"column style", tables_.columns};
        case LumoKeyRef::Face:
            return {"face", own.faces};
        case LumoKeyRef::GroupConfig:
            return {"group config", own.configs};
        case LumoKeyRef::ChildGroup:
            return {"child group", own.groups};
        case LumoKeyRef::None:
            break;
        }
        return {"entry", 0};
    }

    // One key by its entry: needed and missing, the number of pieces its
    // kind takes, its range, what its number points at, its words. The
    // numbered keys (faces, child groups) are checked above with the
    // structure they belong to.
    void CheckKey(const std::string& name, const CLumoKey& key, const OwnCounts& own)
    {
        if (key.IsNumbered())
            return;
        const std::string k = key.name;
        // An absent key ends the check here, so everything below may rely on the key being there.
        if (!Has(name, k)) {
            if (Needed(name, key))
                Add(name, k, "missing required key" + Condition(key));
            return;
        }
        const std::vector<std::string> list = Pieces(name, k);
        const size_t pieces = list.size();
        // Every number of a list within the key's range.
        auto in_range = [&] {
            // Stops after the first number out of range, so a long list gives one finding at most.
            for (const std::string& piece : list)
                if (const int v = std::atoi(piece.c_str()); v < key.min || v > key.max) {
                    Add(name, k,
                        std::to_string(v) + " is outside " + std::to_string(key.min) + " to " + std::to_string(key.max));
                    return;
                }
        };
        switch (key.kind) {
        case LumoKeyKind::Point:
        case LumoKeyKind::Size:
            if (pieces != 2)
                Add(name, k, "needs 2 integers");
            else
                in_range();
            return;
        case LumoKeyKind::Rect:
            if (pieces != 4)
                Add(name, k, "needs 4 integers");
            else
                in_range();
            return;
        case LumoKeyKind::Rects:
            // Eight numbers are two rectangles and pass; six are reported.
            if (pieces == 0 || pieces % 4 != 0)
                Add(name, k, "needs four integers per rectangle");
            else
                in_range();
            return;
        case LumoKeyKind::Ints:
            // A list of this kind may have any length; only the range of its numbers is tested.
            in_range();
            return;
        case LumoKeyKind::Word:
            CheckWord(name, key);
            return;
        case LumoKeyKind::Int:
        case LumoKeyKind::Flag:
            break;
        // Kinds without a case, such as Strings, have no range or reference tested here;
        // CheckTypeSpecifics looks at the string lists.
        default:
            return;
        }
        const int value = *Int(name, k);
        // Returns after the report, so a value out of range is not also reported as pointing
        // nowhere.
        if (value < key.min || value > key.max) {
            Add(name, k,
                std::to_string(value) + " is outside " + std::to_string(key.min) + " to " + std::to_string(key.max));
            return;
        }
        // Here the upper limit is the value of another key. When that key is absent the limit is 0
        // and any number is reported, with the other key's name in place of a table's.
        if (key.max_key) {
            InTable(name, k, value, Int(name, key.max_key).value_or(0), key.max_key);
        } else if (key.ref != LumoKeyRef::None) {
            const Target target = TargetOf(key.ref, own);
            // A face number of a window without faces is ignored.
            if (key.ref == LumoKeyRef::Face && target.size == 0)
                return;
            InTable(name, k, value, target.size, target.name);
        }
    }

    void CheckWord(const std::string& name, const CLumoKey& key)
    {
        std::string value;
        Str(name, key.name, value);
        // A negative result means that no word matched. The words are stored with '|' between them
        // and shown with '/'.
        if (MatchKeyWord(key, value.c_str()) >= 0)
            return;
        std::string words = key.words;
        for (char& c : words)
            if (c == '|')
                c = '/';
        const std::string how = key.exact_words ? "is none of " : "contains none of ";
        // The ending tells how bad it is: a needed word that does not match stops the window from
        // being built, any other falls back to the first word of the list.
        Add(name, key.name,
            "'" + value + "' " + how + words +
                (Needed(name, key) ? ": the window cannot be built" : ", so it reads as the first"));
    }

    // Why a conditional key is needed.
    static std::string Condition(const CLumoKey& key)
    {
        // The text is added to "missing required key", hence the leading blank. A key that is
        // required without a condition adds nothing.
        if (key.need == LumoKeyNeed::RequiredIfPresent)
            return std::string(" (") + key.condition + " is given)";
        if (key.need == LumoKeyNeed::RequiredIfSet)
            return std::string(" (") + key.condition + " is on)";
        return "";
    }

    // What the key entries cannot say.
    void CheckTypeSpecifics(const std::string& name, const CLumoWndType& type, const OwnCounts& own)
    {
        // These two look at the total of numbered faces and those given by faces_count, so either
        // form satisfies them.
        if (type.code == LUMO_STATIC_ANIM && own.faces == 0)
            Add(name, "face01_size", "an animation needs at least one face");
        if (type.code == LUMO_TABSTOP && own.faces == 0)
            Add(name, "face01_size", "the tab marker has no face and is never shown");
        if (type.code == LUMO_BUTTONS || type.code == LUMO_SHEET_BTNS_SIMPLE)
            CheckButtonWidth(name);
        // Only string lists for which the type records a use are compared with the number of items
        // shown.
        for (const CLumoKey* key : type.keys->All())
            if (key->kind == LumoKeyKind::Strings)
                if (const CLumoItemUse* use = type.keys->UseOf(key->name))
                    CheckItemsUsed(name, type, *use);
        if (type.code == LUMO_POPUP_MENU)
            CheckMenuItems(name);
        // An absent wnd_ident and an explicit -1 are treated alike: both leave the target without
        // a number to find it by.
        for (const std::string& target : Pieces(name, "wnd_notify"))
            if (Int(target, "wnd_ident").value_or(-1) == -1)
                Add(name, "wnd_notify", "template " + target + " has no explicit wnd_ident and cannot be found");
    }

    // Items of a list beyond those the window uses: a caption or a name
    // split by the value-list rule, or more captions than buttons.
    void CheckItemsUsed(const std::string& name, const CLumoWndType& type, const CLumoItemUse& use)
    {
        const std::vector<std::string> items = Pieces(name, use.key);
        // The number of items shown comes from one of three places: the fixed count, the value of
        // count_key when that is an integer key of this type, or else the number of pieces in the
        // list that count_key names.
        size_t used = static_cast<size_t>(use.count);
        if (use.count_key) {
            const std::vector<const CLumoKey*> keys = type.keys->All();
            const bool number = std::any_of(keys.begin(), keys.end(), [&](const CLumoKey* key) {
                return std::strcmp(key->name, use.count_key) == 0 && key->kind == LumoKeyKind::Int;
            });
            // max comes before the cast because a negative count would turn into a huge size_t and
            // hide every surplus item.
            used = number ? static_cast<size_t>(std::max(0, Int(name, use.count_key).value_or(0)))
                          : Pieces(name, use.count_key).size();
        }
        // Fewer items than places is no finding. Three items with two places are reported, since a
        // caption of two words without quotes or commas splits in just this way.
        if (items.size() <= used)
            return;
        // Drops the last letter to make a singular, as from "captions" to "caption"; the text must
        // not be empty.
        std::string one = use.items;
        one.pop_back();
        Add(name, use.key,
            "the list has " + std::to_string(items.size()) + " " + use.items + " and the window shows " +
                std::to_string(used) + (use.first ? std::string(" (") + use.first + " \"" + items[0] + "\")" : "") +
                ": the others are not used (a list without quotes or commas splits at blanks; end one " + one +
                " with a comma, as in \"" + use.example + "\")");
    }

    // The items of a popup menu end at the first missing number: items after
    // a gap are never read.
    void CheckMenuItems(const std::string& name)
    {
        // Ends as the first missing number, so the search for later items starts one above it.
        // With 01, 02, 04 and 05 present, n is 3 and both 04 and 05 are reported. Unlike
        // ReadTable, this looks past a gap of any length, up to 99.
        int n = 1;
        while (Has(name, "menu_item" + Two(n)))
            ++n;
        for (int later = n + 1; later <= 99; ++later)
            if (Has(name, "menu_item" + Two(later)))
                Add(name, "menu_item" + Two(later),
                    "never read: the items end at menu_item" + Two(n) + ", which is missing");
    }

    // The engine finds the button under a point by dividing by
    // buttons_distance plus the width of the first face.
    void CheckButtonWidth(const std::string& name)
    {
        // Without the key there is no sum to test, so the check ends.
        const std::optional<int> distance = Int(name, "buttons_distance");
        if (!distance)
            return;
        // The numbered record comes first and counts only when its size and position are both
        // whole; otherwise the size from faces_size is used, provided faces_count is not 0.
        std::optional<std::vector<int>> size = Ints(name, "face01_size", 2);
        if (!size || !Ints(name, "face01_pos", 2))
            size = Int(name, "faces_count").value_or(0) != 0 ? Ints(name, "faces_size", 2) : std::nullopt;
        // Without a usable face the width is 0, so a distance of 0 is reported as well. With a
        // face 20 wide, a distance of -20 gives the sum of 0 that is refused.
        const int width = size ? (*size)[0] : 0;
        if (*distance + width == 0)
            Add(name, "buttons_distance",
                std::to_string(*distance) + " plus the first face's width " + std::to_string(width) +
                    " is 0: the engine refuses the window");
    }

    std::string dir_;
    // The name as passed to Open, which is what findings show; the file on disk may differ in
    // case.
    std::string file_;
    std::unique_ptr<UFSIni> ini_;
    std::vector<Finding> findings_;
    // Template names in upper case, so that names differing only in case count as one template.
    std::set<std::string> visited_;
    Bitmap bitmap_;
    Tables tables_;
};

} // namespace

// A new Linter for each call, so nothing carries over between skins. An empty list means that no
// check found anything to report.
std::vector<Finding> LintSkin(const std::string& skin_dir) { return Linter(skin_dir).Run(); }

} // namespace skinview
