// Things planted in the data directory by someone else who may write there (another account, a shared
// folder, another program): links at each data file and at the temporary names of its saves, FIFOs, huge
// sparse files, files the client may not read. Run through the real client: nothing outside the data
// directory changes, nothing it read elsewhere is published, each file's own data is kept, and memory and
// disk stay bounded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "client_process.h"
#include "data_file_reader.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::lines_of;
using test_support::read_text;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

constexpr std::uintmax_t kGiB = std::uintmax_t{1} << 30;
constexpr const char* kVictimText = "the victim's own secret text";
// Every data file is written: the origin's anchor, the settings at start and focus loss, the history at
// focus loss and quit.
constexpr const char* kAnchorAndSave =
    "tab Alignment\npress Place Origin\naim right 1 0 1\nwait 1.5\ntrigger right\npress Confirm Origin\n"
    "focus lost\nfocus back\nquit\n";
constexpr const char* kDataFiles[] = {"data.tevrin", "prefs.json", "spatial_anchors.json"};
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// What the same commands take with nothing planted: the build (a sanitizer's shadow memory, say) sets
// that, not the files, so the bound for a planted file sits on top of it.
long unplanted_peak_memory_kib() {
    static const long peak = [] {
        const test_support::TempDir data_dir;
        return test_support::run_client({"--data-dir", data_dir.path().string()}, kAnchorAndSave)
            .peak_memory_kib;
    }();
    return peak;
}

struct stat status_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

class PlantedFilesTest : public ::testing::Test {
  protected:
    PlantedFilesTest() {
        std::ofstream(victim()) << kVictimText;
        fs::permissions(victim(), fs::perms::owner_read | fs::perms::owner_write);
    }

    test_support::ClientRun run(const std::vector<std::string>& arguments, const std::string& input) const {
        std::vector<std::string> all{"--data-dir", data_dir_.path().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return test_support::run_client(all, input);
    }
    // The same as an unprivileged user, for root, who reads a file of any permissions.
    test_support::ClientRun run_unprivileged(const std::string& input) const {
        if (::geteuid() != 0) {
            return run({}, input);
        }
        fs::permissions(data_dir_.path(), fs::perms::all);
        return test_support::run_program(kSetpriv,
                                         {"--reuid=65534", "--regid=65534", "--clear-groups",
                                          TEVRIN_CLIENT_BINARY, "--data-dir", data_dir_.path().string()},
                                         input);
    }
    fs::path victim() const { return outside_ / "victim"; }

    // Nothing outside changed; no file in the data directory holds what the victim holds.
    void expect_nothing_foreign() const {
        EXPECT_EQ(read_text(victim()), kVictimText);
        EXPECT_EQ(status_of(victim()).st_mode & 07777, 0600u);
        EXPECT_THAT(outside_.names_starting_with(""), ElementsAre("victim"));
        for (const auto& entry : fs::recursive_directory_iterator(data_dir_.path())) {
            if (entry.is_regular_file() && !entry.is_symlink() && fs::file_size(entry.path()) < (1u << 20)) {
                EXPECT_THAT(read_text(entry.path()), Not(HasSubstr(kVictimText))) << entry.path();
            }
        }
    }
    // The room the data directory's files take on disk (a sparse file counts what it holds).
    std::uintmax_t allocated_bytes() const {
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(data_dir_.path())) {
            if (entry.is_regular_file() && !entry.is_symlink()) {
                bytes += static_cast<std::uintmax_t>(status_of(entry.path()).st_blocks) * 512;
            }
        }
        return bytes;
    }

    test_support::TempDir data_dir_;
    test_support::TempDir outside_;
};

enum class Planted { LinkOutside, DanglingLink, LinkToDevZero, Fifo, SparseGiB, NoReadPermission };

struct PlantedCase {
    const char* file;
    Planted planted;
    const char* name;
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.file << " " << c.name;
}

class PlantedAtADataFileTest : public PlantedFilesTest, public ::testing::WithParamInterface<PlantedCase> {
  protected:
    void plant(const fs::path& path) const {
        switch (GetParam().planted) {
            case Planted::LinkOutside:
                fs::create_symlink(victim(), path);
                break;
            case Planted::DanglingLink:
                fs::create_symlink(outside_ / "created", path);
                break;
            case Planted::LinkToDevZero:
                fs::create_symlink("/dev/zero", path);
                break;
            case Planted::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case Planted::SparseGiB:
                std::ofstream(path) << "";
                fs::resize_file(path, kGiB);
                break;
            case Planted::NoReadPermission:
                std::ofstream(path) << "{}";
                fs::permissions(path, fs::perms::none);
                break;
        }
    }
};

TEST_P(PlantedAtADataFileTest, TheClientChangesNothingElsewhereKeepsTheFileAndStaysBounded) {
    const auto& [file, planted, name] = GetParam();
    const bool unprivileged = planted == Planted::NoReadPermission;
    if (unprivileged && ::geteuid() == 0 && !fs::exists(kSetpriv)) {
        GTEST_SKIP()
            << "root reads a file of any permissions, and there is no setpriv to run as another user";
    }
    const auto path = data_dir_ / file;
    plant(path);
    const auto before = status_of(path);
    std::string link_target;
    if (S_ISLNK(before.st_mode)) {
        link_target = fs::read_symlink(path).string();
    }

    const auto result = unprivileged ? run_unprivileged(kAnchorAndSave) : run({}, kAnchorAndSave);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    expect_nothing_foreign();
    // A bound far above what the client takes anyway, far below the file.
    EXPECT_GT(result.peak_memory_kib, 0);
    EXPECT_LT(result.peak_memory_kib, unplanted_peak_memory_kib() + 256 * 1024);
    EXPECT_LT(allocated_bytes(), std::uintmax_t{16} << 20);

    // One line says what was found and why; the other files are saved as ever.
    const std::string why =
        planted == Planted::SparseGiB ? "larger than" : "cannot read " + path.string() + ": ";
    std::size_t saying = 0;
    for (const auto& line : lines_of(result.err)) {
        saying +=
            line.find(path.string()) != std::string::npos && line.find(why) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(saying, 1u) << result.err;
    for (const char* other : kDataFiles) {
        if (other != std::string(file)) {
            EXPECT_EQ(fs::symlink_status(data_dir_ / other).type(), fs::file_type::regular) << other;
        }
    }

    const auto after = status_of(path);
    if (planted == Planted::SparseGiB) {
        // Moved aside unread and uncopied; the client wrote its own file in its place.
        const auto kept = data_dir_.names_starting_with(std::string(file) + ".unreadable-");
        ASSERT_THAT(kept, SizeIs(1));
        const auto moved = status_of(data_dir_ / kept[0]);
        EXPECT_EQ(moved.st_ino, before.st_ino);
        EXPECT_EQ(static_cast<std::uintmax_t>(moved.st_size), kGiB);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_LT(after.st_size, 4096);
    } else {
        // Left as it was, and nothing copied.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        if (S_ISLNK(before.st_mode)) {
            EXPECT_EQ(fs::read_symlink(path).string(), link_target);
        }
        EXPECT_THAT(data_dir_.names_starting_with(std::string(file) + "."), ElementsAre());
    }
}

std::vector<PlantedCase> planted_cases() {
    const std::pair<Planted, const char*> kinds[] = {
        {Planted::LinkOutside, "LinkOutside"},     {Planted::DanglingLink, "DanglingLink"},
        {Planted::LinkToDevZero, "LinkToDevZero"}, {Planted::Fifo, "Fifo"},
        {Planted::SparseGiB, "SparseGiB"},         {Planted::NoReadPermission, "NoReadPermission"}};
    std::vector<PlantedCase> cases;
    for (const char* file : kDataFiles) {
        for (const auto& [planted, name] : kinds) {
            cases.push_back({file, planted, name});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedAtADataFileTest, ::testing::ValuesIn(planted_cases()),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name + "_" + param.param.name;
                         });

// The process ID of this process's child running tevrin-client; -1 when there is none.
pid_t client_child() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ppid ..."
        const auto close = line.rfind(')');
        if (close == std::string::npos || line.find("(tevrin-client)") == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) {
            return static_cast<pid_t>(std::stol(name));
        }
    }
    return -1;
}

// Links planted, while the client runs, at every name its saves would have used for their temporaries (the
// client's process ID and a counter from 0): every save writes a file the client created itself.
TEST_F(PlantedFilesTest, LinksPlantedAtTheTemporaryNamesOfSavesAreNeverWrittenThrough) {
    test_support::TempDir script_dir;
    const auto script = script_dir / "commands";
    ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
    const int commands = ::open(script.c_str(), O_RDWR | O_CLOEXEC);  // read-write: neither end waits
    ASSERT_GE(commands, 0);
    test_support::ClientRun result;
    std::thread client([&] { result = run({"--script", script.string()}, ""); });
    // Up, its start-up tidying done, once a focus loss has saved the history.
    const std::string first = "focus lost\nfocus back\n";
    ASSERT_EQ(::write(commands, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t pid = -1;
    while (std::chrono::steady_clock::now() < deadline &&
           (pid < 0 || !fs::exists(data_dir_ / "data.tevrin"))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pid = client_child();
    }
    if (pid > 0) {
        for (const char* file : kDataFiles) {
            for (int n = 0; n <= 100; ++n) {
                const auto name =
                    "." + std::string(file) + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
                fs::create_symlink(victim(), data_dir_ / name);
            }
        }
    }
    const std::string rest = kAnchorAndSave;
    EXPECT_EQ(::write(commands, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    client.join();
    ::close(commands);
    ASSERT_GT(pid, 0) << "the client did not come up";

    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(lines_of(result.err), ElementsAre()) << result.err;
    expect_nothing_foreign();
    for (const char* file : kDataFiles) {
        EXPECT_EQ(fs::symlink_status(data_dir_ / file).type(), fs::file_type::regular) << file;
    }
    const auto parts = test_support::read_data_file(data_dir_ / "data.tevrin");
    ASSERT_TRUE(parts);
    EXPECT_TRUE(parts->history.contains("entries"));
    EXPECT_THAT(nlohmann::json::parse(read_text(data_dir_ / "spatial_anchors.json")).at("anchors"),
                SizeIs(1));
}

// A save keeps the permissions the user gave each file; a copy kept aside is the owner's alone, whatever
// the file's permissions were.
TEST_F(PlantedFilesTest, SavesKeepThePermissionsTheUserGaveAndKeptCopiesAreTheOwnersAlone) {
    const auto owner_only = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_EQ(run({}, kAnchorAndSave).exit_code, 0);
    for (const char* file : kDataFiles) {
        fs::permissions(data_dir_ / file, owner_only);
    }
    const auto again = run({}, kAnchorAndSave);
    ASSERT_EQ(again.exit_code, 0) << again.err;
    for (const char* file : kDataFiles) {
        EXPECT_EQ(fs::status(data_dir_ / file).permissions(), owner_only) << file;
    }

    // Damaged files, readable by everyone: each is kept aside as a copy for its owner only.
    test_support::write_data_file(data_dir_ / "data.tevrin", R"({"entries":5})");
    std::ofstream(data_dir_ / "prefs.json") << "{ torn";
    std::ofstream(data_dir_ / "spatial_anchors.json") << "{ torn";
    for (const char* file : kDataFiles) {
        fs::permissions(data_dir_ / file, owner_only | fs::perms::group_read | fs::perms::others_read);
    }
    const auto damaged = run({}, kAnchorAndSave);
    ASSERT_EQ(damaged.exit_code, 0) << damaged.err;
    for (const char* file : kDataFiles) {
        const auto kept = data_dir_.names_starting_with(std::string(file) + ".unreadable-");
        ASSERT_THAT(kept, SizeIs(1)) << file;
        EXPECT_EQ(fs::status(data_dir_ / kept[0]).permissions(), owner_only) << kept[0];
        EXPECT_THAT(lines_of(damaged.err), Contains(HasSubstr(kept[0]))) << damaged.err;
    }
}

}  // namespace
