// The starter end to end: a package made with mkpackage around the real
// starter, whose setup archive holds the stand-in setup program, run as a
// program in a machine root of its own for every run.
#include <it/ITEndBlock.h>
#include <platform/message_box.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using lumo::test::ReadAll;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Creates missing parent folders first. Binary mode matters because whole packages are written
// through here as well as text.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Turns the wait status into the command's exit code, or -1 when the shell did not exit normally,
// so comparing with 0 catches both kinds of failure.
int System(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes one shell word of any text. A quote inside closes the string, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'. This also holds when text that is already quoted is
// quoted again, as Run does for its inner command.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Tries the real thing, a tmpfs mounted in a namespace of its own that ends with the shell. The
// static keeps the answer, so the attempt is made once per process.
bool CanMakePrivateMounts()
{
    static const bool can = System("unshare -rm sh -c 'mount -t tmpfs -o size=1m tmpfs /mnt' >/dev/null 2>&1") == 0;
    return can;
}

// One run of the starter: a fresh machine root with the package at
// "C:\Downloads\aurora_setup.exe", a current folder for the log, and a
// temporary folder of its own.
class StarterRun {
public:
    // on_cd: the package lies on drive D:, a read-only cdrom drive of the
    // machine's drive table, instead of C:\Downloads.
    explicit StarterRun(const fs::path& package_source, bool on_cd = false)
    {
        base = lumo::test::MakeScratchFolder("run");
        machine = base / "machine";
        downloads = machine / "c" / "Downloads";
        cwd = base / "cwd";
        tmp = base / "tmp";
        fs::create_directories(downloads);
        fs::create_directories(cwd);
        fs::create_directories(tmp);
        fs::path folder = downloads;
        if (on_cd) {
            folder = base / "cd";
            fs::create_directories(folder);
            // The drive table lives inside the machine root and maps D: to the host folder that
            // holds the package. Downloads still exists in this case, but stays empty.
            WriteText(machine / "drives", "D: cdrom " + folder.string() + "\n");
        }
        package = folder / "aurora_setup.exe";
        fs::copy_file(package_source, package);
        // The damaged packages are written by WriteText, which does not make them executable, and
        // the copy takes over their permissions. Without this the shell could not start them.
        fs::permissions(package, fs::perms::owner_all, fs::perm_options::add);
    }

    // The settings of a run, as NAME=value words.
    std::vector<std::string> Settings() const
    {
        return {"LUMO_MACHINE_ROOT=" + machine.string(), "TMPDIR=" + tmp.string(),
                "LUMO_MSGBOX_TRANSCRIPT=" + (base / "boxes.txt").string(), "LUMO_MSGBOX_ANSWER=ok"};
    }

    // Runs the starter; prelude is shell text run first inside a private
    // mount namespace when given (mounts that only this run sees).
    int Run(const std::string& prelude = "", const std::string& env = "", const std::string& args = "")
    {
        std::string vars;
        for (const std::string& setting : Settings()) {
            const size_t equals = setting.find('=');
            vars += setting.substr(0, equals + 1) + Quote(setting.substr(equals + 1)) + " ";
        }
        vars += env;
        std::string run = "cd " + Quote(cwd.string()) + " && " + vars + " " + Quote(package.string()) + " " + args +
                          " >" + Quote((base / "stdout.txt").string()) + " 2>&1";
        if (prelude.empty())
            return System(run);
        return System("unshare -rm sh -c " + Quote(prelude + " && " + run));
    }

    // Starts the starter without waiting for it, its standard output and
    // error to nowhere; returns its process id.
    pid_t Start()
    {
        std::vector<std::string> env = Settings();
        for (char** entry = environ; *entry; ++entry) {
            const std::string name = std::string(*entry).substr(0, std::string(*entry).find('=') + 1);
            if (std::none_of(env.begin(), env.end(), [&](const std::string& s) { return s.starts_with(name); }))
                env.emplace_back(*entry);
        }
        std::vector<char*> env_pointers;
        for (std::string& entry : env)
            env_pointers.push_back(entry.data());
        env_pointers.push_back(nullptr);
        std::string program = package.string();
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env_pointers.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    std::vector<std::string> Log() const { return Lines(ReadAll(cwd / "install_log.txt")); }
    std::string Marker() const { return ReadAll(cwd / "setup_marker.txt"); }
    std::vector<platform::MessageBoxRecord> Boxes() const
    {
        return platform::ReadMessageBoxTranscript(base / "boxes.txt");
    }

    // Host paths, with everything below base. cwd and tmp lie outside machine, so making drive C:
    // read-only does not stop the log from being written.
    fs::path base, machine, downloads, cwd, tmp, package;
};

// The lines the starter logs before and after the location choice.
const std::vector<std::string> kHead = {
    "INSTALL LOG:", "Creating installation app. class", "Getting module information",
    "Reading installation info block", "Opening Exe", "Reading Exe", "Checking free space",
};
// The last two lines come after the setup program was started. The test with the empty setup
// archive relies on this when it cuts two lines off the expected log.
const std::vector<std::string> kTail = {
    "Unpacking setup files", "Unpacking in progress...", "Executing setup.exe...", "Waiting for user",
    "Deleting setup files",
};

const char kCorruptedText[] =
    "The installation file is corrupted\n\nPossible defects:\nThe file was not downloaded correctly\n"
    "The file is uncomplete or corrupted by a virus\n\nTry to download it again\n"
    "Examine 'install_log.txt' for more details";

// The probes are the candidate folders in the order they are tried, ending with the one that is
// used. temp_folder is the folder created there, with its trailing backslash. One probe gives 7 +
// 1 + 2 + 5 = 15 lines.
std::vector<std::string> SuccessLog(const std::vector<std::string>& probes, const std::string& temp_folder)
{
    std::vector<std::string> log = kHead;
    log.insert(log.end(), probes.begin(), probes.end());
    log.push_back("Creating temporary directory");
    log.push_back(temp_folder);
    log.insert(log.end(), kTail.begin(), kTail.end());
    return log;
}

// compare stops at the end of s, so a string shorter than the prefix is simply unequal. Used for
// log lines that end in an error code, which the tests leave open.
bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

class Starter : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fs::path dir = lumo::test::MakeScratchFolder("package");
        fs::create_directories(dir / "setup" / "data");
        fs::copy_file(STANDIN_PATH, dir / "setup" / "setup.exe");
        WriteText(dir / "setup" / "setup.ini", "[PROGRAM]\nBrand=Lumen Works\nName=Aurora\n");
        WriteText(dir / "setup" / "data" / "face.bmp", std::string(3000, 'F'));
        WriteText(dir / "product" / "Aurora.scr", "screen saver");
        package_ = dir / "package.exe";
        std::string command = std::string(MKPACKAGE_PATH) + " --starter " + STARTER_PATH + " --setup " +
                              (dir / "setup").string() + " --product " + (dir / "product").string() +
                              " --output " + package_.string();
        ASSERT_EQ(System(command), 0);

        WriteText(dir / "setup" / "data" / "large.bin", std::string(3 * 1024 * 1024 + 512 * 1024, 'L'));
        large_package_ = dir / "large.exe";
        command = std::string(MKPACKAGE_PATH) + " --starter " + STARTER_PATH + " --setup " + (dir / "setup").string() +
                  " --product " + (dir / "product").string() + " --output " + large_package_.string();
        ASSERT_EQ(System(command), 0);
    }

    static fs::path package_;
    static fs::path large_package_;
};

fs::path Starter::package_;
fs::path Starter::large_package_;

TEST_F(Starter, ExtractsRunsSetupAndCleansUp)
{
    StarterRun run(package_);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp\\"));
    // The setup program saw the contract's command line and its files.
    EXPECT_EQ(run.Marker(), "command line: \"C:\\Downloads\\_temp\\setup.exe\" C:\\Downloads\\aurora_setup.exe\n"
                            "module: C:\\Downloads\\_temp\\setup.exe\n"
                            "setup.ini: yes\n"
                            "data\\face.bmp: yes\n");
    // Nothing is left beside the package: neither the probe nor the
    // temporary folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(run.downloads), fs::directory_iterator()), 1);
    EXPECT_TRUE(run.Boxes().empty());
}

TEST_F(Starter, AnExistingTempFolderIsNeitherUsedNorRemoved)
{
    StarterRun run(package_);
    // Written before the run, so the name _temp is already taken when the starter picks one. It
    // then uses _temp01, while the probe keeps its own name _temp00.
    WriteText(run.downloads / "_temp" / "mine.txt", "the user's own file");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp01\\"));
    EXPECT_EQ(ReadAll(run.downloads / "_temp" / "mine.txt"), "the user's own file");
    EXPECT_EQ(std::distance(fs::directory_iterator(run.downloads / "_temp"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(run.downloads / "_temp01"));
    EXPECT_NE(run.Marker().find("_temp01\\setup.exe"), std::string::npos);
}

TEST_F(Starter, UnattendedSwitchesReachTheSetupProgramAndItsExitCodeIsTheStarters)
{
    const std::string marker_head = "command line: \"C:\\Downloads\\_temp\\setup.exe\" C:\\Downloads\\aurora_setup.exe\n"
                                    "module: C:\\Downloads\\_temp\\setup.exe\n"
                                    "setup.ini: yes\n"
                                    "data\\face.bmp: yes\n";
    struct Case {
        const char* name;
        std::string args;
        std::string env;
        std::string handed_over;
    } cases[] = {
        {"all three", "/S /DESKTOP=0 " + Quote("/D=C:\\Screen") + " " + Quote("Savers\\Aurora"), "",
         "LUMO_SETUP_SILENT=1\nLUMO_SETUP_DESKTOP=0\nLUMO_SETUP_FOLDER=C:\\Screen Savers\\Aurora\n"},
        {"long silent switch, any case", "--silent /desktop=1", "",
         "LUMO_SETUP_SILENT=1\nLUMO_SETUP_DESKTOP=1\n"},
        {"none given, none inherited", "", "LUMO_SETUP_SILENT=1 LUMO_SETUP_FOLDER=x", ""},
        {"an unusable value is ignored", "/DESKTOP=yes", "", ""},
    };
    for (const Case& c : cases) {
        StarterRun run(package_);
        EXPECT_EQ(run.Run("", c.env + " LUMO_STANDIN_EXIT=23", c.args), 23) << c.name;
        EXPECT_EQ(run.Marker(), marker_head + c.handed_over) << c.name;
        EXPECT_FALSE(fs::exists(run.downloads / "_temp")) << c.name;
    }
}

TEST_F(Starter, SilentModeShowsNoBoxAndWritesItsTextToTheLogAndStandardError)
{
    std::string bytes = ReadAll(package_);
    bytes[bytes.size() - 16] ^= 0x01;
    fs::path damaged = lumo::test::MakeScratchFolder("damaged") / "package.exe";
    WriteText(damaged, bytes);
    StarterRun run(damaged);
    EXPECT_EQ(run.Run("", "", "/S"), 12);
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_NE(ReadAll(run.base / "stdout.txt").find(std::string("Unexpected problem: ") + kCorruptedText),
              std::string::npos)
        << ReadAll(run.base / "stdout.txt");
    const std::vector<std::string> text = Lines(kCorruptedText);
    const std::vector<std::string> log = run.Log();
    ASSERT_GE(log.size(), text.size() + 2);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2 - text.size(), log.end() - 2), text);
}

// Reads the lines that arrive on a descriptor up to and including one that
// equals stop; false when the writer ends first.
bool ReadLinesUpTo(int fd, const std::string& stop)
{
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line == stop)
            return true;
        line.clear();
    }
    return false;
}

TEST_F(Starter, AFolderLeftByAKilledStarterGoesWithTheNextRunAndTheUsersOwnStays)
{
    StarterRun run(package_);
    WriteText(run.downloads / "_temp" / "mine.txt", "the user's own file");

    // The first run logs into a pipe. Once it has made its folder, the test
    // fills the pipe, so the starter stops at its next log line, at the
    // latest before "Executing setup.exe...", and is killed there.
    const fs::path log = run.cwd / "install_log.txt";
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    pid_t starter = run.Start();
    ASSERT_GT(starter, 0);
    int reader = ::open(log.c_str(), O_RDONLY); // meets the starter opening its log
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(ReadLinesUpTo(reader, "C:\\Downloads\\_temp01\\"));
    int writer = ::open(log.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // Whole pages first, then single bytes into the last page's rest: a line
    // of the starter then fits nowhere.
    const std::string filler(4096, '.');
    for (size_t piece : {filler.size(), size_t(1)})
        while (::write(writer, filler.data(), piece) > 0 || errno == EINTR) {
        }
    ::kill(starter, SIGKILL);
    int status = 0;
    ::waitpid(starter, &status, 0);
    ::close(writer);
    ::close(reader);
    fs::remove(log);
    ASSERT_TRUE(fs::exists(run.downloads / "_temp01")) << "the killed starter's folder is left";
    ASSERT_EQ(run.Marker(), "") << "the killed starter had not started the setup program";

    EXPECT_EQ(run.Run(), 0);
    std::vector<std::string> expected = SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp01\\");
    expected.insert(expected.begin() + 6, "Removing a temporary folder left behind: C:\\Downloads\\_temp01\\");
    EXPECT_EQ(run.Log(), expected);
    EXPECT_EQ(ReadAll(run.downloads / "_temp" / "mine.txt"), "the user's own file");
    EXPECT_EQ(std::distance(fs::directory_iterator(run.downloads), fs::directory_iterator()), 2)
        << "the package and the user's folder";
}

TEST_F(Starter, WaitsForASetupProgramThatCreatesItsMutexLate)
{
    StarterRun run(package_);
    EXPECT_EQ(run.Run("", "LUMO_STANDIN_MODE=late"), 0);
    EXPECT_EQ(run.Log(), SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp\\"));
    EXPECT_FALSE(fs::exists(run.downloads / "_temp"));
}

// A setup program that ends before the starter sees its mutex (here one
// that makes none; a quick failure whose box is answered at once looks the
// same) has run: the starter cleans up after it and ends with its code.
TEST_F(Starter, ASetupProgramThatEndsBeforeItsMutexIsSeenIsCleanedUpAfter)
{
    StarterRun run(package_);
    EXPECT_EQ(run.Run("", "LUMO_STANDIN_MODE=nomutex"), 0);
    EXPECT_EQ(run.Log(), SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp\\"));
    EXPECT_FALSE(fs::exists(run.downloads / "_temp"));
    EXPECT_FALSE(run.Marker().empty()) << "the setup program did run";
}

// The package bytes with the trailer rewritten by change.
template <typename Change>
std::string WithTrailer(std::string bytes, Change change)
{
    BYTE* raw = reinterpret_cast<BYTE*>(bytes.data() + bytes.size() - 16);
    ITEndBlock block = ITEndBlock::Decode(raw);
    change(block);
    block.Encode(raw);
    return bytes;
}

TEST_F(Starter, DamagedPackageShowsTheCorruptionBox)
{
    const std::string bytes = ReadAll(package_);
    const std::string trailer = bytes.substr(bytes.size() - 16);
    std::string wrong_magic = bytes;
    wrong_magic[bytes.size() - 16] ^= 0x01;

    struct Case {
        const char* name;
        std::string content;
        std::string reason;
        int exit_code;
    } cases[] = {
        {"wrong magic", wrong_magic, "Invalid info block", 12},
        {"no trailer", bytes.substr(0, bytes.size() - 16 - 3), "Invalid info block", 12},
        {"truncated", bytes.substr(0, bytes.size() - 17) + trailer,
         "The info block does not fit the file of " + std::to_string(bytes.size() - 1) + " bytes", 13},
        {"padded", bytes.substr(0, bytes.size() - 16) + std::string(512, '\0') + trailer,
         "The info block does not fit the file of " + std::to_string(bytes.size() + 512) + " bytes", 13},
        {"sizes beyond the file", WithTrailer(bytes, [](ITEndBlock& b) { b.product_size = 0xFFFFFFF0u; }),
         "The info block does not fit the file of " + std::to_string(bytes.size()) + " bytes", 13},
    };
    for (const Case& c : cases) {
        fs::path damaged = lumo::test::MakeScratchFolder("damaged") / "package.exe";
        WriteText(damaged, c.content);
        StarterRun run(damaged);
        EXPECT_EQ(run.Run(), c.exit_code) << c.name;

        auto boxes = run.Boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, "Unexpected problem");
        EXPECT_EQ(boxes[0].text, kCorruptedText);

        std::vector<std::string> log = run.Log();
        ASSERT_EQ(log.size(), 9u) << c.name << ": " << ReadAll(run.cwd / "install_log.txt");
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
                  std::vector<std::string>(kHead.begin(), kHead.begin() + 6));
        EXPECT_TRUE(StartsWith(log[6], "<EXTERNAL> " + c.reason + " ( CODE: ")) << c.name << ": " << log[6];
        EXPECT_TRUE(StartsWith(log[7], "<EXTERNAL> error: Corrupted installation executable ( CODE: ")) << log[7];
        EXPECT_EQ(log[8], "failed.");
        EXPECT_EQ(std::distance(fs::directory_iterator(run.downloads), fs::directory_iterator()), 1) << c.name;
    }
}

TEST_F(Starter, ASetupArchiveThatDoesNotExtractIsACorruptedPackage)
{
    const std::string bytes = ReadAll(package_);
    const ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    // A byte of setup.ini's deflated data, after its local header's name;
    // the entries before it extract.
    std::string damaged_entry = bytes;
    const size_t name = bytes.find("setup.ini", block.setup_offset);
    ASSERT_LT(name, block.SetupEnd());
    damaged_entry[name + 9 + 2] ^= 0x55;
    // The trailer fits the file but says the setup archive is empty, so no
    // archive ends where it points.
    const std::string no_archive = WithTrailer(bytes, [](ITEndBlock& b) {
        b.product_size += b.setup_size;
        b.setup_size = 0;
    });

    struct Case {
        const char* name;
        std::string content;
        std::string reason;
    } cases[] = {
        {"damaged entry", damaged_entry,
         "Extraction of the setup files failed at entry [setup.ini]: its data is damaged (size or CRC does not match)"},
        {"no archive", no_archive, "can't open package file"},
    };
    for (const Case& c : cases) {
        fs::path damaged = lumo::test::MakeScratchFolder("damaged") / "package.exe";
        WriteText(damaged, c.content);
        StarterRun run(damaged);
        EXPECT_EQ(run.Run(), 16) << c.name;

        std::vector<std::string> expected = SuccessLog({"C:\\Downloads\\_temp00"}, "C:\\Downloads\\_temp\\");
        expected.resize(expected.size() - 4); // up to "Unpacking setup files"
        if (c.reason != "can't open package file")
            expected.push_back("Unpacking in progress...");
        expected.push_back(c.reason);
        std::vector<std::string> log = run.Log();
        ASSERT_EQ(log.size(), expected.size() + 2) << c.name << ": " << ReadAll(run.cwd / "install_log.txt");
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 2), expected) << c.name;
        EXPECT_TRUE(StartsWith(log[log.size() - 2], "<EXTERNAL> error: Corrupted installation executable ( CODE: "));
        EXPECT_EQ(log.back(), "failed.");
        auto boxes = run.Boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, kCorruptedText);
        // The temporary folder went with the failure, and no setup program ran.
        EXPECT_EQ(std::distance(fs::directory_iterator(run.downloads), fs::directory_iterator()), 1) << c.name;
        EXPECT_EQ(run.Marker(), "") << c.name;
    }
}

// The host temporary folder of a run as the starter sees it: a host folder
// outside every drive appears under Z:.
std::string TempAsWindowsPath(const StarterRun& run)
{
    std::string p = "Z:" + run.tmp.string();
    for (char& ch : p)
        if (ch == '/')
            ch = '\\';
    return p + "\\";
}

TEST_F(Starter, FromACdTheTemporaryFolderIsUsed)
{
    // A cdrom drive has no free space, so its folder is not even probed.
    StarterRun run(package_, true);
    EXPECT_EQ(run.Run(), 0);
    const std::string temp = TempAsWindowsPath(run);
    EXPECT_EQ(run.Log(), SuccessLog({temp + "_temp00"}, temp + "_temp\\"));
    // The setup program runs from the temporary folder, but its argument still names the package
    // where it lies on D:.
    EXPECT_NE(run.Marker().find("command line: \"" + temp + "_temp\\setup.exe\" D:\\aurora_setup.exe\n"),
              std::string::npos)
        << run.Marker();
    EXPECT_TRUE(fs::is_empty(run.tmp));
}

// The location choice under real conditions, made in a private mount
// namespace: the starter's own folder read-only (a read-only bind mount), the
// temporary folder full (a small tmpfs filled up) or with less room than the
// setup archive declares, drive C: read-only.
TEST_F(Starter, LocationFallsThroughReadOnlyAndFullCandidates)
{
    if (!CanMakePrivateMounts())
        GTEST_SKIP() << "this machine cannot make private mounts (unshare -rm), so the conditions cannot be made";

    struct Case {
        const char* name;
        bool downloads_read_only;
        bool temp_full;
        bool drive_c_read_only;
        bool large_setup = false; // 3.5 MiB of setup files, 3 MiB free in the temporary folder
    } cases[] = {
        {"own folder read-only", true, false, false},
        {"own folder read-only, temporary folder full", true, true, false},
        {"own folder read-only, setup archive larger than the temporary folder's room", true, true, false, true},
        {"no candidate left", true, true, true},
    };
    for (const Case& c : cases) {
        StarterRun run(c.large_setup ? large_package_ : package_);
        std::string prelude = "true";
        auto read_only = [&](const fs::path& p) {
            prelude += " && mount --bind " + Quote(p.string()) + " " + Quote(p.string()) +
                       " && mount -o remount,ro,bind " + Quote(p.string());
        };
        if (c.temp_full)
            prelude += std::string(" && mount -t tmpfs -o size=") + (c.large_setup ? "4m" : "2m") + " tmpfs " +
                       Quote(run.tmp.string()) + " && head -c " + (c.large_setup ? "1048576" : "1800000") +
                       " /dev/zero > " + Quote((run.tmp / "filler").string());
        if (c.downloads_read_only)
            read_only(run.downloads);
        if (c.drive_c_read_only)
            read_only(run.machine / "c");
        EXPECT_EQ(run.Run(prelude), c.drive_c_read_only ? 14 : 0) << c.name;

        const std::string temp_win = TempAsWindowsPath(run);
        std::vector<std::string> log = run.Log();
        if (!c.temp_full) {
            EXPECT_EQ(log, SuccessLog({"C:\\Downloads\\_temp00", temp_win + "_temp00"}, temp_win + "_temp\\"))
                << c.name;
        } else if (!c.drive_c_read_only) {
            EXPECT_EQ(log, SuccessLog({"C:\\Downloads\\_temp00", "c:\\_temp00"}, "c:\\_temp\\")) << c.name;
            EXPECT_FALSE(fs::exists(run.machine / "c" / "_temp")) << c.name;
        } else {
            ASSERT_GE(log.size(), 3u) << c.name;
            std::vector<std::string> expected = kHead;
            expected.insert(expected.end(), {"C:\\Downloads\\_temp00", "c:\\_temp00"});
            EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 2), expected) << c.name;
            EXPECT_TRUE(StartsWith(log[log.size() - 2],
                                   "<EXTERNAL> error: Can't find location or space for temporary files ( CODE: "))
                << c.name;
            EXPECT_EQ(log.back(), "failed.") << c.name;
            auto boxes = run.Boxes();
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0].caption, "Unexpected problem");
            EXPECT_EQ(boxes[0].text, "Not enough disk space\n\nPlease free at least 1 MB for the installer and "
                                     "additionall space for the product\nmake sure that you have the system "
                                     "privilege to install programs");
        }
        EXPECT_EQ(run.Marker().empty(), c.drive_c_read_only) << c.name;
    }
}

} // namespace
