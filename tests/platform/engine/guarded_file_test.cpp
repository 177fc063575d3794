// A guarded file never loses what it held: what cannot be read is left alone, what did not read is kept.

#include "platform/engine/guarded_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Small enough that 65 bytes already count as too large.
constexpr std::size_t kBound = 64;

class GuardedFileTest : public ::testing::Test {
  public:
    // Public because the plant functions are lambdas outside the class and reach the victim
    // through a const reference to the test.
    fs::path victim() const { return outside_ / "victim"; }

  protected:
    // The permissions are set explicitly, so the later comparison does not depend on the umask of
    // the run.
    GuardedFileTest() {
        std::ofstream(victim()) << "the victim's own text";
        fs::permissions(victim(), fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::path path() const { return dir_ / "prefs.json"; }
    // Each call builds a new GuardedFile. What read and refuse find out has to reach save, so a
    // test keeps one object through the whole sequence.
    engine::GuardedFile file() const { return engine::GuardedFile(path(), kBound, "[Owner]: "); }
    std::vector<std::string> kept() const { return dir_.names_starting_with("prefs.json.unreadable-"); }
    // Checks text and permissions separately: writing through a planted link would change the
    // first, changing the mode through it the second.
    void expect_victim_untouched() const {
        EXPECT_EQ(engine::read_file(victim()), "the victim's own text");
        EXPECT_EQ(fs::status(victim()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }

    test_support::TempDir dir_;
    // A folder of its own, so the victim never shows up when a test lists the names in dir_.
    test_support::TempDir outside_;
    engine::LogCapture log_;
};

struct NotReadCase {
    const char* name;
    // Puts the obstacle at the guarded path, the second argument; the test passed first supplies
    // the victim for links.
    std::function<void(const GuardedFileTest&, const fs::path&)> plant;
    // The middle of the expected log line, between the path and the closing words; it is compared
    // exactly.
    std::string cause;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const NotReadCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableGuardedFileTest : public GuardedFileTest,
                                  public ::testing::WithParamInterface<NotReadCase> {};

// One error says why; every save is refused; the thing stays as it was, and nothing is kept or copied.
TEST_P(UnreadableGuardedFileTest, ItIsLeftAsItIsForTheRun) {
    GetParam().plant(*this, path());
    // symlink_status looks at the link itself, so a link replaced by a regular file would show as
    // a changed type.
    const auto type = fs::symlink_status(path()).type();
    auto guarded = file();
    EXPECT_EQ(guarded.read(), std::nullopt);
    EXPECT_THAT(log_.texts(), ElementsAre("[Owner]: cannot read " + path().string() + ": " +
                                          GetParam().cause + "; it is left as it is in this run"));
    EXPECT_THROW(guarded.save("new"), std::system_error);
    // The second attempt shows that the refusal lasts: the first exception does not clear it, and
    // no further log line is added.
    EXPECT_THROW(guarded.save("new"), std::system_error);
    EXPECT_THAT(log_.texts(), SizeIs(1));
    EXPECT_EQ(fs::symlink_status(path()).type(), type);
    // The empty prefix matches every name, so a leftover temporary or a kept copy would fail this.
    EXPECT_THAT(dir_.names_starting_with(""), ElementsAre("prefs.json"));
    expect_victim_untouched();
}

// The FIFO has no writer, so a plain blocking open for reading would hang the test, and /dev/zero
// has no end. The folder's cause comes from the standard library because its wording depends on
// the platform.
INSTANTIATE_TEST_SUITE_P(
    Planted, UnreadableGuardedFileTest,
    ::testing::Values(
        NotReadCase{"LinkToAFileOutside",
                    [](const auto& test, const auto& f) { fs::create_symlink(test.victim(), f); },
                    "a symbolic link, which is not followed"},
        NotReadCase{
            "DanglingLink",
            [](const auto& test, const auto& f) { fs::create_symlink(test.victim().string() + "2", f); },
            "a symbolic link, which is not followed"},
        NotReadCase{"LinkToDevZero", [](const auto&, const auto& f) { fs::create_symlink("/dev/zero", f); },
                    "a symbolic link, which is not followed"},
        NotReadCase{"Fifo", [](const auto&, const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                    "not a regular file"},
        NotReadCase{"Folder", [](const auto&, const auto& f) { fs::create_directories(f / "content"); },
                    std::make_error_code(std::errc::is_a_directory).message()}),
    [](const auto& param) { return std::string(param.param.name); });

// Root reads any file: run as an unprivileged user in a child process.
TEST_F(GuardedFileTest, AFileWithoutReadPermissionIsLeftAsItIs) {
    std::ofstream(path()) << "{}";
    // Nobody may read, but others may write, and the folder is opened to all below. The user with
    // ID 65534 could therefore replace the file, so a refused save comes from the failed read and
    // not from missing write access.
    fs::permissions(path(), fs::perms::owner_write | fs::perms::others_write);
    fs::permissions(dir_.path(), fs::perms::all);
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                // The exit code names the step that went wrong: 2 privileges not dropped, 3 save
                // threw but the read or the log was not as expected, 4 save did not throw. The
                // group goes first, since after setuid the process may no longer change it. _Exit
                // skips destructors, so the child does not delete the temporary folders the parent
                // still uses.
                std::_Exit(2);
            }
            auto guarded = file();
            const bool refused = !guarded.read() && log_.texts().size() == 1;
            try {
                guarded.save("new");
            } catch (const std::system_error&) {
                std::_Exit(refused ? 0 : 3);
            }
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    // Only the child changed its user; the parent restores read permission so that the text can be
    // compared.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(engine::read_file(path()), "{}");
}

// Too large to be read: nothing of it is held, and the first save moves the file itself aside (sparse,
// it takes no room there either) before it writes the new one.
TEST_F(GuardedFileTest, AFileLargerThanItsBoundIsMovedAsideAtTheFirstSave) {
    // One byte past the bound (65), then 1 GiB, which would be noticeable if it were read or
    // copied.
    for (const std::uintmax_t size : {std::uintmax_t{kBound} + 1, std::uintmax_t{1} << 30}) {
        SCOPED_TRACE(size);
        // Clears the previous round's files, since kept() must count this round's alone.
        for (const auto& name : dir_.names_starting_with("")) {
            fs::remove(dir_ / name);
        }
        log_.clear();
        std::ofstream(path()) << "";
        // Growing the file this way leaves a hole, so st_size is large while st_blocks stays
        // small.
        fs::resize_file(path(), size);
        struct stat before {};
        ::stat(path().c_str(), &before);
        auto guarded = file();
        EXPECT_EQ(guarded.read(), std::nullopt);
        EXPECT_TRUE(kept().empty()) << "reading moves nothing";
        guarded.save("new");
        // The second save must not move the file the first one wrote: one kept file and one log
        // line are expected after both.
        guarded.save("newer");
        ASSERT_THAT(kept(), SizeIs(1));
        struct stat after {};
        ::stat((dir_ / kept()[0]).c_str(), &after);
        // The same inode number shows that the file was renamed; a copy would have a new one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), size);
        EXPECT_LE(after.st_blocks, before.st_blocks);
        EXPECT_EQ(engine::read_file(path()), "newer");
        EXPECT_THAT(log_.texts(),
                    ElementsAre("[Owner]: " + path().string() + " cannot be read (it is larger than " +
                                std::to_string(kBound) + " bytes); it is kept as " +
                                (dir_ / kept()[0]).string() + " before it is replaced"));
    }
}

// A text its reader refused is copied aside, readable by the owner only, however open the file was.
TEST_F(GuardedFileTest, ARefusedTextIsCopiedAsideAtTheFirstSave) {
    std::ofstream(path()) << "{ torn";
    // Mode 0644, deliberately wider than the 0600 expected of the kept copy, so inherited
    // permissions would be noticed.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    auto guarded = file();
    auto text = guarded.read();
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_EQ(text, "{ torn");
    // Refusing only notes the text and the reason; nothing is kept until the first save, as the
    // next check shows.
    guarded.refuse(*text, "it is not JSON");
    EXPECT_TRUE(kept().empty());
    guarded.save("{}");
    ASSERT_THAT(kept(), SizeIs(1));
    EXPECT_EQ(engine::read_file(dir_ / kept()[0]), "{ torn");
    EXPECT_EQ(fs::status(dir_ / kept()[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(log_.texts(), ElementsAre(StartsWith("[Owner]: " + path().string() +
                                                     " cannot be read (it is not JSON); it is kept as ")));
    // The file the save wrote keeps the permissions the user gave it.
    EXPECT_EQ(fs::status(path()).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
