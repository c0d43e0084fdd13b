/*
 * Runs FileConfig on real INI files in a scratch folder and compares what it reads, what it prints
 * and what it writes back. A test puts its files with IniFolder, opens a store inside StderrOf to
 * catch the diagnostics, and looks entries up through ReadKey. Changes reach the disk on Flush or
 * when the store is destroyed, so tests that check a written file first flush or let the store's
 * block end. Files are put with bare LF line ends in many places, and a written store has CR LF,
 * which makes a rewrite visible in the bytes. Several tests open the result again to show that it
 * reads back to the same values.
 */
#include <ufs/FileConfig.h>

#include "IniTestFiles.h"

#include <platform/drives.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using lumo::test::IniFolder;
using lumo::test::StderrOf;

namespace {

// Replaces every occurrence of from, which must not be empty, since an empty string is found at
// any position.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. A replacement that itself contains from, such
    // as a path with "%F" in it, is therefore not expanded again and the loop ends.
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// Tells a missing key (nullopt) from a key with an empty value (""). The marker text put in
// beforehand also shows that a failed Read leaves the caller's string alone.
std::optional<std::string> ReadKey(FileConfig& config, const std::string& key)
{
    std::string value = "<untouched>";
    if (!config.Read(key, value)) {
        EXPECT_EQ("<untouched>", value) << key;
        return std::nullopt;
    }
    return value;
}

// A value of nullopt demands that the key is absent, while "" demands that it is there and empty.
struct Expect {
    const char* key;
    std::optional<std::string> value;
};

// The text is the complete content of one file, and diagnostics is the complete expected standard
// error, with "" for a silent load.
struct DialectCase {
    const char* what;
    const char* text;
    std::vector<Expect> expect;
    // %F stands for the file's path.
    const char* diagnostics;
};

// Some results are easy to misread. In the escapes row the unknown \q vanishes together with its
// letter, so d\qe gives de. An unclosed "abc loses its last byte as if that were the quote and
// gives ab, but "a\" gives a" because the escaped quote is data. A header without its bracket
// opens no group, so j=2 lands in the group before it, G. Of two equal keys the later value wins,
// with one warning for the line and one for the entry.
const DialectCase kDialectCases[] = {
    {"quoted list keeps its inner quotes", "[W]\nwnd_title=\"Welcome\" \"Install\"\n",
     {{"/W/wnd_title", "Welcome\" \"Install"}}, ""},
    {"outer quotes dropped", "[W]\ntext_default_text=\"Press 'Install' to start the installation\"\n",
     {{"/W/text_default_text", "Press 'Install' to start the installation"}}, ""},
    {"empty quoted value", "[L]\nlistbox_data_source=\"\"\n", {{"/L/listbox_data_source", ""}}, ""},
    {"empty value", "[L]\nv=\n", {{"/L/v", ""}}, ""},
    {"trailing blanks and comment characters belong to the value", "[F]\nc01=3 0 \nfont01_charset=0 \nx=a ; b # c\n",
     {{"/F/c01", "3 0 "}, {"/F/font01_charset", "0 "}, {"/F/x", "a ; b # c"}}, ""},
    {"blanks around the equal sign", "[G]\n  name \t=  value\n", {{"/G/name", "value"}}, ""},
    {"escapes", "v=a\\tb\\\\c\\\"d\\qe\\n\n", {{"v", "a\tb\\c\"de\n"}}, ""},
    {"quoted value missing its closing quote loses its last byte", "v=\"abc\n", {{"v", "ab"}}, ""},
    {"escaped closing quote", "v=\"a\\\"\n", {{"v", "a\""}}, ""},
    {"escaped name", "a\\ b\\=c=1\n", {{"a b=c", "1"}}, ""},
    {"entries before the first header are in the root", "top=1\n[G]\nk=2\n", {{"top", "1"}, {"/top", "1"}, {"G/k", "2"}}, ""},
    {"names ignore case, the group keeps its first spelling",
     "[FONTS]\nfont01_name=Arial\n[fonts]\nfont02_name=Tahoma\nps11_color=1\nps11_color=2\n",
     {{"/fonts/FONT01_NAME", "Arial"}, {"/Fonts/font02_name", "Tahoma"}, {"/FONTS/ps11_color", "2"}},
     "Warning: file '%F', line 6: key 'ps11_color' was first found at line 5.\n"
     "Warning: entry 'ps11_color' appears more than once in group '/FONTS'\n"},
    {"blanks inside brackets are part of the group name", "[ G ]\nk=1\n[G]\nk=2\n",
     {{"/ G /k", "1"}, {"/G/k", "2"}}, ""},
    {"nested group and escaped bracket", "[A/B]\nk=1\n[x\\]y]\nk=2\n", {{"/A/B/k", "1"}, {"/x]y/k", "2"}}, ""},
    {"text after a header", "[G] junk here\nk=1\n[H] ; comment\n[I]\t# comment\n", {{"/G/k", "1"}},
     "Warning: file '%F', line 1: 'junk here' ignored after group header.\n"},
    {"missing closing bracket", "[G]\nk=1\n[H\nj=2\n", {{"/G/j", "2"}, {"/H/j", std::nullopt}},
     "Error: file '%F': unexpected character  at line 3.\n"},
    {"missing equal sign", "novalue\nmy name=x\nok=1\n", {{"novalue", std::nullopt}, {"my", std::nullopt}, {"ok", "1"}},
     "Error: file '%F', line 1: '=' expected.\n"
     "Error: file '%F', line 2: '=' expected.\n"},
    {"immutable key", "\\!locked=1\nlocked=2\n", {{"locked", "1"}},
     "Warning: file '%F', line 2: value for immutable key 'locked' ignored.\n"},
    {"comments, blank lines and unknown directives", "; a\n  # b\n\n   \n!pragma x\nk=1\n", {{"k", "1"}}, ""},
    {"header above the root", "[..]\nk=1\n", {{"/k", "1"}}, "Warning: '/..' has extra '..', ignored.\n"},
    {"CR-only line ends and no final line end", "[G]\rk=1\r\rj=2", {{"/G/k", "1"}, {"/G/j", "2"}}, ""},
    {"CR LF line ends keep no CR", "[G]\r\nk=1 \r\n", {{"/G/k", "1 "}}, ""},
};

TEST(FileConfigDialect, LinesParseToTheirEntriesAndDiagnostics)
{
    IniFolder folder;
    for (const DialectCase& c : kDialectCases) {
        folder.Put("case.ini", c.text);
        // A new store for each row keeps entries of one row from answering the lookups of the
        // next; the file itself is simply overwritten.
        FileConfig config;
        // Open is expected to succeed for the rows with "Error:" lines too: a bad line costs that
        // line and not the load.
        std::string diagnostics = StderrOf([&] { EXPECT_TRUE(config.Open(folder.Path("case.ini"))) << c.what; });
        EXPECT_EQ(Replace(c.diagnostics, "%F", folder.Path("case.ini")), diagnostics) << c.what;
        for (const Expect& e : c.expect)
            EXPECT_EQ(e.value, ReadKey(config, e.key)) << c.what << ": " << e.key;
    }
}

// Shows that an include behaves as if its lines stood in the including file: they start in the
// group that is current there, and a header among them changes the group for the lines that follow
// the include.
TEST(FileConfigDialect, IncludesReadInPlaceAndCarryTheirGroup)
{
    IniFolder folder;
    folder.Put("face.ini",
               "[FRAME_WND]\n"
               "a=1\n"
               "!include resource_icons.ini\n"
               "after=2\n"
               "  !INCLUDE Fonts.ini\n"
               "!include missing.ini\n"
               "!include\n"
               "!include fonts.ini \n");
    // The name on disk differs in case from the one in the include line. "bad line" is the fifth
    // line here, and the diagnostic counts lines within the included file, not within face.ini.
    folder.Put("resource_icons.INI", "icon=x\n[ICONS]\ni1=1\n\\!fixed=1\nbad line\n");
    folder.Put("fonts.ini", "font01_name=Arial\n");
    FileConfig config;
    std::string diagnostics = StderrOf([&] { ASSERT_TRUE(config.Open(folder.Path("face.ini"))); });

    // The include name resolves against the main file's folder; its case
    // does not matter.
    std::string icons = folder.Dir() + "/resource_icons.ini";
    // The diagnostics come in reading order. An include without a name is tried as '', and the
    // blank after the last "fonts.ini" counts as part of the name, so that one fails although
    // fonts.ini exists.
    EXPECT_EQ("Error: file '" + icons + "', line 5: '=' expected.\n"
              "Error: Open of 'missing.ini' file failed\n"
              "Error: Open of '' file failed\n"
              "Error: Open of 'fonts.ini ' file failed\n",
              diagnostics);
    // icon stands before any header of its file, so it falls into FRAME_WND, the group that was
    // current at the include.
    EXPECT_EQ("x", ReadKey(config, "/FRAME_WND/icon"));
    EXPECT_EQ("1", ReadKey(config, "/ICONS/i1"));
    EXPECT_EQ("1", ReadKey(config, "/ICONS/fixed"));
    // The group current at the end of the included file stays current.
    EXPECT_EQ("2", ReadKey(config, "/ICONS/after"));
    EXPECT_EQ(std::nullopt, ReadKey(config, "/FRAME_WND/after"));
    // fonts.ini has no header. Its entry goes to ICONS, which the first include left current, and
    // not to FRAME_WND.
    EXPECT_EQ("Arial", ReadKey(config, "/ICONS/font01_name"));
}

TEST(FileConfigDialect, IncludeCycleIsReportedAndReadOnce)
{
    IniFolder folder;
    folder.Put("a.ini", "[A]\nk=1\n!include b.ini\n!include A.INI\n");
    folder.Put("b.ini", "[B]\nk=2\n!include a.ini\n");
    FileConfig config;
    std::string diagnostics = StderrOf([&] { ASSERT_TRUE(config.Open(folder.Path("a.ini"))); });
    EXPECT_EQ("Error: file '" + folder.Dir() + "/b.ini', line 3: include of 'a.ini' ignored: the file is already being read.\n"
              "Error: file '" + folder.Path("a.ini") +
                  "', line 4: include of 'A.INI' ignored: the file is already being read.\n",
              diagnostics);
    EXPECT_EQ("1", ReadKey(config, "/A/k"));
    EXPECT_EQ("2", ReadKey(config, "/B/k"));
}

// An include reads only a regular file inside the including file's folder,
// of at most 16 MiB; anything else is ignored with the reason.
TEST(FileConfigDialect, IncludesStayInsideTheirFolderAndSize)
{
    IniFolder outer("outer");
    outer.Put("secret.ini", "[S]\nleak=1\n");
    IniFolder folder;
    std::filesystem::create_directories(folder.HostPath("sub"));
    folder.Put("sub/inner.ini", "[IN]\nk=1\n");
    // The link's name stays inside the folder and only its target lies outside, so a check of the
    // name alone would let it through. That is why its expected reason differs from the one for
    // "../secret.ini".
    std::filesystem::create_symlink(outer.HostPath("secret.ini"), folder.HostPath("link.ini"));
    // Opening a pipe for reading normally waits for a writer, and there is none here. The file
    // type has to be found out without such a wait, or the test would hang.
    ASSERT_EQ(0, ::mkfifo(folder.HostPath("pipe.ini").c_str(), 0600));
    folder.Put("big.ini", "");
    // One byte over the limit: 16 * 1048576 + 1 = 16777217. Growing the empty file saves building
    // that much text in memory.
    std::filesystem::resize_file(folder.HostPath("big.ini"), (16u << 20) + 1);

    // Backslashes separate folders like slashes do: "sub\..\..\secret.ini" goes down one level and
    // up two, and so ends outside.
    const struct {
        std::string name;
        const char* reason; // nullptr: read
    } kCases[] = {
        {"sub/inner.ini", nullptr},
        {"../secret.ini", "the name leaves the folder of the including file"},
        {"sub\\..\\..\\secret.ini", "the name leaves the folder of the including file"},
        {outer.Path("secret.ini"), "the name leaves the folder of the including file"},
        {"/etc/hostname", "the name leaves the folder of the including file"},
        {"sub", "it is not a regular file"},
        {"pipe.ini", "it is not a regular file"},
        {"link.ini", "it lies outside the folder of the including file"},
        {"big.ini", "it is larger than 16 MiB"},
    };
    for (const auto& c : kCases) {
        folder.Put("main.ini", "!include " + c.name + "\n");
        FileConfig config;
        const std::string diagnostics = StderrOf([&] { ASSERT_TRUE(config.Open(folder.Path("main.ini"))); });
        if (!c.reason) {
            EXPECT_EQ("", diagnostics) << c.name;
            EXPECT_EQ("1", ReadKey(config, "/IN/k"));
            continue;
        }
        EXPECT_EQ("Error: file '" + folder.Path("main.ini") + "', line 1: include of '" + c.name +
                      "' ignored: " + c.reason + ".\n",
                  diagnostics);
        // The message alone would not prove that the file was left unread, so the entry of
        // secret.ini must be missing too.
        EXPECT_EQ(std::nullopt, ReadKey(config, "/S/leak")) << c.name;
    }
}

// A file included again and again without nesting adds up: one load reads
// at most 1024 included files and 16 MiB through them.
TEST(FileConfigDialect, IncludesAreBoundedInAll)
{
    IniFolder folder;
    folder.Put("leaf.ini", "[L]\n");
    // The file has 4 + 9437184 + 3 = 9437191 bytes, which is under the 16 MiB allowed for a single
    // include. Two of them make 18874382 bytes, above 16777216, so it is the sum that refuses the
    // second.
    folder.Put("half.ini", "[H]\n" + std::string(9u << 20, 'x') + "=1\n");
    std::string many;
    for (int i = 0; i < 1025; ++i)
        many += "!include leaf.ini\n";
    const struct {
        std::string text;
        // Begins with the line number, because the expected message is put together as "line "
        // plus this text.
        std::string refused; // the include line
        const char* reason;
    } kCases[] = {
        {many, "1025: include of 'leaf.ini'", "more than 1024 files are included"},
        {"!include half.ini\n!include half.ini\n", "2: include of 'half.ini'",
         "the included files are larger than 16 MiB together"},
    };
    for (const auto& c : kCases) {
        folder.Put("main.ini", c.text);
        FileConfig config;
        const std::string diagnostics = StderrOf([&] { ASSERT_TRUE(config.Open(folder.Path("main.ini"))); });
        EXPECT_EQ("Error: file '" + folder.Path("main.ini") + "', line " + c.refused + " ignored: " + c.reason + ".\n",
                  diagnostics);
    }
}

// Groups nest at most 64 deep: a deeper header or path is refused, its
// entries can be neither read nor written, and the file keeps its lines.
TEST(FileConfigDialect, GroupsNestedTooDeeplyAreRefused)
{
    // Paths of 64 and 65 groups named g, the deepest that is accepted and the first that is
    // refused. They start with a slash as key paths do; substr(1) takes it off where a header is
    // written.
    std::string deep64, deep65;
    for (int i = 0; i < 64; ++i)
        deep64 += "/g";
    deep65 = deep64 + "/g";
    IniFolder folder;
    folder.Put("deep.ini", "[" + deep64.substr(1) + "]\nok=1\n[" + deep65.substr(1) + "]\nk=1\n[A]\na=1\n");
    FileConfig config;
    const std::string diagnostics = StderrOf([&] { ASSERT_TRUE(config.Open(folder.Path("deep.ini"))); });
    // The refused header takes k=1 with it, but the load goes on, so a=1 under [A] is still read.
    EXPECT_EQ("Error: group '" + deep65 + "' ignored: groups nest at most 64 deep.\n", diagnostics);
    EXPECT_EQ("1", ReadKey(config, deep64 + "/ok"));
    EXPECT_EQ("1", ReadKey(config, "/A/a"));
    // The output is caught and dropped, since just the two results matter here.
    StderrOf([&] {
        EXPECT_EQ(std::nullopt, ReadKey(config, deep65 + "/k"));
        EXPECT_FALSE(config.Write(deep65 + "/k", "2"));
    });
    // Changes an entry elsewhere in the file, so that the flush has something to write and the
    // whole file is put out anew.
    EXPECT_TRUE(config.Write("/A/a", "2"));
    EXPECT_TRUE(config.Flush());
    // The refused header and its k=1 are still in the written file, now with CR LF, although the
    // store holds no entry for them. Dropping unparsed lines on a write would lose the user's
    // text.
    EXPECT_NE(std::string::npos, folder.Get("deep.ini").find(deep65.substr(1) + "]\r\nk=1\r\n[A]\r\na=2"));
}

TEST(FileConfigStore, OpenOfAMissingFileFailsAndKeepsTheStore)
{
    IniFolder folder;
    folder.Put("a.ini", "k=1\n");
    FileConfig config;
    ASSERT_TRUE(config.Open(folder.Path("a.ini")));
    std::string diagnostics = StderrOf([&] { EXPECT_FALSE(config.Open(folder.Path("none.ini"))); });
    // Just the start is compared, because the error code and text that follow depend on the
    // system.
    EXPECT_EQ(0u, diagnostics.find("Error: can't open file '" + folder.Path("none.ini") + "' (error "))
        << diagnostics;
    // The failed Open must not have cleared the entries or changed the path of the file opened
    // before.
    EXPECT_EQ("1", ReadKey(config, "k"));
    EXPECT_EQ(folder.Path("a.ini"), config.GetFilePath());
}

TEST(FileConfigStore, PathsAndKeysSelectGroups)
{
    IniFolder folder;
    folder.Put("a.ini", "r=0\n[A]\nk=1\n[A/B]\nk=2\n");
    FileConfig config;
    ASSERT_TRUE(config.Open(folder.Path("a.ini")));
    EXPECT_EQ("", config.GetPath());
    // The file spells the group [A]. The path keeps the spelling given to SetPath, while the
    // lookups below find the group without regard to case.
    config.SetPath("/a");
    EXPECT_EQ("/a", config.GetPath());
    EXPECT_EQ("1", ReadKey(config, "k"));
    EXPECT_EQ("2", ReadKey(config, "B/k"));       // relative key path
    EXPECT_EQ("0", ReadKey(config, "/r"));        // root through a leading '/'
    EXPECT_EQ("/a", config.GetPath());            // restored after a key path
    // Worked out from /a: B gives /a/B, "." stays there, ".." returns to /a, and B gives /a/B
    // again.
    config.SetPath("B/./../B");
    EXPECT_EQ("/a/B", config.GetPath());
    EXPECT_EQ("2", ReadKey(config, "k"));
    // An empty path selects the root, where r=0 stands before the first header.
    config.SetPath("");
    EXPECT_EQ("0", ReadKey(config, "r"));
}

TEST(FileConfigWrite, StoreCreatedEmptyWritesGroupsInFirstWriteOrder)
{
    IniFolder folder;
    {
        // The block ends the store's life before the file is looked at; there is no Flush here, so
        // the destructor does the writing.
        FileConfig config;
        ASSERT_TRUE(config.Create(folder.Path("new.ini")));
        EXPECT_TRUE(config.Write("/PROGRAM/Name", "Saver"));
        EXPECT_TRUE(config.Write("/PROGRAM/Version", " v1.1"));
        config.SetPath("/INSTALL");
        EXPECT_TRUE(config.Write("Size", "2"));
        EXPECT_TRUE(config.Write("Exe", "a\\b\t\"c\""));
        EXPECT_TRUE(config.Write("my key", ""));
        // The key names its group from the root, so the entry joins PROGRAM although INSTALL is
        // the current path.
        EXPECT_TRUE(config.Write("/PROGRAM/Brand", "\"Q\""));
        EXPECT_TRUE(config.Write("/PROGRAM/Name", "Saver2"));  // replaced in place
    }
    // A value is put in quotes when it would otherwise read back differently: " v1.1" would lose
    // its leading blank and "Q" its outer quotes. The quotes inside Exe are not at the start and
    // stay as they are, while its backslash and tab are escaped. A blank in a key name is escaped
    // too.
    EXPECT_EQ("[PROGRAM]\r\n"
              "Name=Saver2\r\n"
              "Version=\" v1.1\"\r\n"
              "Brand=\"\\\"Q\\\"\"\r\n"
              "[INSTALL]\r\n"
              "Size=2\r\n"
              "Exe=a\\\\b\\t\"c\"\r\n"
              "my\\ key=\r\n",
              folder.Get("new.ini"));
    EXPECT_EQ("new.ini\n", folder.Listing());  // no temporary file left

    FileConfig again;
    ASSERT_TRUE(again.Open(folder.Path("new.ini")));
    EXPECT_EQ(" v1.1", ReadKey(again, "/PROGRAM/Version"));
    EXPECT_EQ("\"Q\"", ReadKey(again, "/PROGRAM/Brand"));
    EXPECT_EQ("a\\b\t\"c\"", ReadKey(again, "/INSTALL/Exe"));
    EXPECT_EQ("", ReadKey(again, "/INSTALL/my key"));
}

TEST(FileConfigWrite, NewLinesGoAfterTheirGroupsLastLine)
{
    IniFolder folder;
    folder.Put("a.ini", "; skin\r\n[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n");
    {
        FileConfig config;
        ASSERT_TRUE(config.Open(folder.Path("a.ini")));
        EXPECT_TRUE(config.Write("/A/a2", "2"));
        EXPECT_TRUE(config.Write("/B/b", "changed"));
        EXPECT_TRUE(config.Write("/A/S/x", "3"));  // a new subgroup follows its parent's last entry
        EXPECT_TRUE(config.Write("/A/T/y", "4"));  // and a second one follows the first
        EXPECT_TRUE(config.Write("/A/a", "1"));    // unchanged value: nothing to do
        EXPECT_TRUE(config.Write("top", "0"));     // a root entry goes to the top
    }
    // New lines follow the last entry of their group and not the blank line after it, so the gap
    // before [B] stays where it was.
    EXPECT_EQ("top=0\r\n; skin\r\n[A]\r\na=1\r\na2=2\r\n[A/S]\r\nx=3\r\n[A/T]\r\ny=4\r\n\r\n[B]\r\nb=changed\r\n",
              folder.Get("a.ini"));
}

TEST(FileConfigWrite, UnmodifiedStoreWritesNothing)
{
    IniFolder folder;
    folder.Put("a.ini", "[A]\na=1\n");
    {
        FileConfig config;
        ASSERT_TRUE(config.Open(folder.Path("a.ini")));
        std::string value;
        config.Read("/A/a", value);
        // Selecting a group that does not exist must not count as a change, or the file would be
        // rewritten.
        config.SetPath("/NEW");
    }
    // The bare LF line ends are the proof: a write would have turned them into CR LF even with the
    // same entries.
    EXPECT_EQ("[A]\na=1\n", folder.Get("a.ini"));
}

TEST(FileConfigWrite, RefusedWrites)
{
    IniFolder folder;
    folder.Put("a.ini", "\\!locked=1\n");
    FileConfig config;
    ASSERT_TRUE(config.Open(folder.Path("a.ini")));
    std::string diagnostics = StderrOf([&] {
        // Writing to an immutable key reports success and changes nothing but the diagnostics,
        // whereas a name that starts with '!' makes Write return false.
        EXPECT_TRUE(config.Write("locked", "2"));
        EXPECT_FALSE(config.Write("!name", "2"));
    });
    EXPECT_EQ("Warning: attempt to change immutable key 'locked' ignored.\n"
              "Error: Config entry name cannot start with '!'.\n",
              diagnostics);
    EXPECT_EQ("1", ReadKey(config, "locked"));
    EXPECT_EQ(std::nullopt, ReadKey(config, "!name"));
}

TEST(FileConfigWrite, IncludedFilesAreNeverCopiedIntoTheMainFile)
{
    IniFolder folder;
    folder.Put("main.ini", "[A]\na=1\n!include inc.ini\n");
    folder.Put("inc.ini", "b=2\n[C]\nc=3\n");
    {
        FileConfig config;
        ASSERT_TRUE(config.Open(folder.Path("main.ini")));
        EXPECT_TRUE(config.Write("/A/a", "10"));  // a main-file line: changed in place
        EXPECT_TRUE(config.Write("/C/c", "30"));  // defined in the include: redefined at the end
        EXPECT_TRUE(config.Write("/C/d", "4"));
        EXPECT_TRUE(config.Write("/NEW/n", "5"));
    }
    // c=30 has to stand after the include line, as the later definition wins on the next load; at
    // the top inc.ini would set it back to 3. The entry b=2 stays in inc.ini alone.
    EXPECT_EQ("[A]\r\na=10\r\n!include inc.ini\r\n[C]\r\nc=30\r\nd=4\r\n[NEW]\r\nn=5\r\n", folder.Get("main.ini"));
    EXPECT_EQ("b=2\n[C]\nc=3\n", folder.Get("inc.ini"));

    FileConfig again;
    // Now c is defined both in inc.ini and in main.ini, so warnings are possible here and are
    // dropped.
    StderrOf([&] { ASSERT_TRUE(again.Open(folder.Path("main.ini"))); });
    EXPECT_EQ("10", ReadKey(again, "/A/a"));
    EXPECT_EQ("2", ReadKey(again, "/A/b"));
    EXPECT_EQ("30", ReadKey(again, "/C/c"));
    EXPECT_EQ("4", ReadKey(again, "/C/d"));
    EXPECT_EQ("5", ReadKey(again, "/NEW/n"));

    // A root entry of an included file is redefined after it, under "[]".
    folder.Put("root.ini", "!include top.ini\n[A]\na=1\n");
    folder.Put("top.ini", "r=1\n");
    {
        FileConfig config;
        ASSERT_TRUE(config.Open(folder.Path("root.ini")));
        EXPECT_TRUE(config.Write("r", "2"));
    }
    // Without the "[]" header, r=2 at the end would belong to A. Placed at the top it would be
    // read before the include, and r=1 would win.
    EXPECT_EQ("!include top.ini\r\n[A]\r\na=1\r\n[]\r\nr=2\r\n", folder.Get("root.ini"));
    FileConfig reread;
    StderrOf([&] { ASSERT_TRUE(reread.Open(folder.Path("root.ini"))); });
    EXPECT_EQ("2", ReadKey(reread, "r"));
    EXPECT_EQ("1", ReadKey(reread, "/A/a"));
}

} // namespace

namespace {

TEST(FileConfigWrite, WriteBackReplacesTheFileInOneStep)
{
    IniFolder folder;
    folder.Put("a.ini", "[A]\na=1\n");
    // A second name for the old file shows whether write-back rewrote the
    // file in place (both names change) or replaced it (the old one stays).
    std::filesystem::create_hard_link(folder.HostPath("a.ini"), folder.HostPath("old.ini"));
    {
        FileConfig config;
        ASSERT_TRUE(config.Open(folder.Path("a.ini")));
        EXPECT_TRUE(config.Write("/A/a", "2"));
        EXPECT_TRUE(config.Flush());
        EXPECT_EQ("[A]\r\na=2\r\n", folder.Get("a.ini"));
        // A change after a flush must be written as well, this time by the destructor at the end
        // of the block.
        EXPECT_TRUE(config.Write("/A/a", "3"));
    }
    EXPECT_EQ("[A]\r\na=3\r\n", folder.Get("a.ini"));
    EXPECT_EQ("[A]\na=1\n", folder.Get("old.ini"));
    EXPECT_EQ("a.ini\nold.ini\n", folder.Listing());
}

TEST(FileConfigWrite, FailedWriteBackLeavesTheFileUntouched)
{
    IniFolder folder;
    folder.Put("a.ini", "[A]\na=1\n");
    // The same folder is reached through a drive that acts as a CD-ROM, so reading works but no
    // new file can be made on it.
    ASSERT_TRUE(platform::MapDrive('R', folder.HostPath(""), platform::DriveKind::CdRom));
    FileConfig config;
    ASSERT_TRUE(config.Open("R:\\a.ini"));
    EXPECT_TRUE(config.Write("/A/a", "2"));
    // Starts as true so that the check below passes only if Flush has run and returned false.
    bool flushed = true;
    std::string diagnostics = StderrOf([&] { flushed = config.Flush(); });
    EXPECT_FALSE(flushed);
    EXPECT_EQ("Error: can't create a temporary file to write 'R:\\a.ini'.\n", diagnostics);
    EXPECT_EQ("[A]\na=1\n", folder.Get("a.ini"));
    EXPECT_EQ("a.ini\n", folder.Listing());
    EXPECT_EQ("2", ReadKey(config, "/A/a"));  // the store keeps the change
    platform::UnmapDrive('R');
}

} // namespace

namespace {

// A store whose main file exists but whose reader cannot read it.
class UnreadableConfig : public FileConfig {
protected:
    // The store gets its reader from this method, so replacing it makes reading fail while the
    // file on disk stays intact and can be found. The caller owns the reader.
    std::unique_ptr<FileConfigTextFile> CreateTextFile() override
    {
        struct FailingReader : FileConfigTextFile {
            bool CreateNew(const std::string&) override { return true; }
            bool OpenRead(const std::string&) override { return false; }
            long ReadChunk(char*, long) override { return -1; }
            void CloseFile() override {}
        };
        return std::make_unique<FailingReader>();
    }
};

TEST(FileConfigStore, UnreadMainFileIsNeverWrittenBack)
{
    IniFolder folder;
    folder.Put("a.ini", "[A]\na=1\n");
    const std::string path = folder.Path("a.ini");
    std::string diagnostics = StderrOf([&] {
        // The store lives inside the lambda so that its destructor runs while standard error is
        // still caught. That accounts for the second of the two equal "not written back" lines:
        // the first comes from Flush, the other from the destructor's own attempt.
        UnreadableConfig config;
        // Open reports success although nothing was read, unlike for a file that does not exist.
        EXPECT_TRUE(config.Open(path));
        EXPECT_EQ(std::nullopt, ReadKey(config, "/A/a"));
        // Gives the store a change to save; without one, the refusal to write would not be put to
        // the test.
        EXPECT_TRUE(config.Write("/A/b", "2"));
        EXPECT_FALSE(config.Flush());
    });
    EXPECT_EQ("Warning: can't open user configuration file '" + path + "'.\n"
              "Error: file '" + path + "' was not read, so it is not written back.\n"
              "Error: file '" + path + "' was not read, so it is not written back.\n",
              diagnostics);
    EXPECT_EQ("[A]\na=1\n", folder.Get("a.ini"));
}

// A main file larger than any INI file needs is not read into memory, and
// a store back does not replace it.
TEST(FileConfigStore, AMainFileOver16MiBIsNotReadNorWrittenBack)
{
    IniFolder folder;
    folder.Put("big.ini", "[A]\na=1\n");
    const std::string path = folder.Path("big.ini");
    // The file keeps its valid first lines and is padded to 16777217 bytes, one over the limit.
    // The missing /A/a therefore shows that not even the beginning was taken in.
    std::filesystem::resize_file(folder.HostPath("big.ini"), (16u << 20) + 1);
    std::string diagnostics = StderrOf([&] {
        FileConfig config;
        EXPECT_TRUE(config.Open(path));
        EXPECT_EQ(std::nullopt, ReadKey(config, "/A/a"));
        EXPECT_TRUE(config.Write("/A/b", "2"));
        EXPECT_FALSE(config.Flush());
    });
    // Only the first message is compared; the ones from Flush and the destructor may follow it.
    EXPECT_EQ(diagnostics.rfind("Warning: can't open user configuration file '" + path +
                                    "': it is larger than 16 MiB.\n",
                                0),
              0u)
        << diagnostics;
    // A write-back would have left a file of a few bytes with just the new entry, so the unchanged
    // size shows that none took place.
    EXPECT_EQ(std::filesystem::file_size(folder.HostPath("big.ini")), (16u << 20) + 1);
}

} // namespace
