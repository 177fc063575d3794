// The files API against things planted in its folder: links, FIFOs, devices, huge sparse files.

#include "platform/engine/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <system_error>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::uintmax_t kGiB = std::uintmax_t{1} << 30;

void write_raw(const fs::path& path, const std::string& text,
               fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

struct stat status_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

long peak_memory_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FilesTest : public ::testing::Test {
  public:
    fs::path victim() const { return outside_ / "victim"; }

  protected:
    FilesTest() { write_raw(victim(), "the victim's own text"); }

    fs::path file() const { return dir_ / "data.tevrin"; }
    // The victim is untouched: its text and its owner-only permissions.
    void expect_victim_untouched() const {
        EXPECT_EQ(engine::read_file(victim()), "the victim's own text");
        EXPECT_EQ(status_of(victim()).st_mode & 0777, 0600u);
    }

    test_support::TempDir dir_;
    test_support::TempDir outside_;
};

// What stands at the file's name, and what reading it gives.
struct ReadCase {
    const char* name;
    std::function<void(const FilesTest&, const fs::path&)> plant;
    FileRead::Status status;  // when it reads
    std::string error;        // else what the error says
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadFileWithinTest : public FilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFileWithinTest, ReadsOnlyARegularFileWithinTheBoundAndFollowsNoLink) {
    GetParam().plant(*this, file());
    const auto type = fs::symlink_status(file()).type();
    const long memory_before = peak_memory_kib();
    if (GetParam().error.empty()) {
        const auto found = engine::read_file_within(file(), 16);
        EXPECT_EQ(found.status, GetParam().status);
        if (found.status == FileRead::Status::Read) {
            EXPECT_EQ(found.text, *engine::read_file(file()));
        } else {
            EXPECT_EQ(found.text, "");
        }
    } else {
        try {
            engine::read_file_within(file(), 16);
            ADD_FAILURE() << "read";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), StartsWith("cannot read " + file().string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(GetParam().error));
        }
        EXPECT_EQ(engine::read_file(file()), std::nullopt);
    }
    // Nothing there changed, nothing outside was read into memory.
    EXPECT_EQ(fs::symlink_status(file()).type(), type);
    EXPECT_LT(peak_memory_kib() - memory_before, 64 * 1024);
    expect_victim_untouched();
}

INSTANTIATE_TEST_SUITE_P(
    Planted, ReadFileWithinTest,
    ::testing::Values(
        ReadCase{"Nothing", [](const auto&, const auto&) {}, FileRead::Status::Missing, ""},
        ReadCase{"AtTheBound", [](const auto&, const auto& f) { write_raw(f, std::string(16, 'x')); },
                 FileRead::Status::Read, ""},
        ReadCase{"OneBytePastTheBound",
                 [](const auto&, const auto& f) { write_raw(f, std::string(17, 'x')); },
                 FileRead::Status::TooLarge, ""},
        ReadCase{"SparseGiB",
                 [](const auto&, const auto& f) {
                     write_raw(f, "");
                     fs::resize_file(f, kGiB);
                 },
                 FileRead::Status::TooLarge, ""},
        ReadCase{"LinkToAFileOutside",
                 [](const auto& test, const auto& f) { fs::create_symlink(test.victim(), f); },
                 FileRead::Status::Missing, "a symbolic link"},
        ReadCase{"DanglingLink",
                 [](const auto& test, const auto& f) {
                     fs::create_symlink(test.victim().string() + "-absent", f);
                 },
                 FileRead::Status::Missing, "a symbolic link"},
        ReadCase{"LinkToDevZero", [](const auto&, const auto& f) { fs::create_symlink("/dev/zero", f); },
                 FileRead::Status::Missing, "a symbolic link"},
        ReadCase{"Fifo", [](const auto&, const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                 FileRead::Status::Missing, "not a regular file"},
        ReadCase{"Folder", [](const auto&, const auto& f) { fs::create_directory(f); },
                 FileRead::Status::Missing, std::make_error_code(std::errc::is_a_directory).message()}),
    [](const auto& param) { return std::string(param.param.name); });

// A file within the bound is held once: reaching its end does not grow the buffer sized from it.
TEST_F(FilesTest, AFileWithinTheBoundIsHeldOnce) {
    constexpr std::size_t kSize = std::size_t{32} << 20;
    write_raw(file(), "");
    fs::resize_file(file(), kSize);  // sparse: writing it costs no memory
    const long memory_before = peak_memory_kib();
    const auto found = engine::read_file_within(file(), kSize);
    EXPECT_EQ(found.status, FileRead::Status::Read);
    EXPECT_EQ(found.text.size(), kSize);
    EXPECT_LT(peak_memory_kib() - memory_before, static_cast<long>(kSize / 1024 * 3 / 2));
}

// A file longer than its size says (a /proc file says 0, as does one that grew since) is read to its end,
// and no further than one byte past the bound.
TEST_F(FilesTest, AFileLongerThanItsStatedSizeIsReadOnWithinTheBound) {
    const fs::path status = "/proc/self/status";
    ASSERT_EQ(fs::file_size(status), 0u);
    const auto whole = engine::read_file_within(status, 1 << 20);
    EXPECT_EQ(whole.status, FileRead::Status::Read);
    EXPECT_THAT(whole.text, HasSubstr("\nPid:"));
    EXPECT_EQ(engine::read_file_within(status, 16).status, FileRead::Status::TooLarge);
}

// Root reads any file: run as an unprivileged user in a child process.
TEST_F(FilesTest, AFileWithoutReadPermissionThrows) {
    write_raw(file(), "kept", fs::perms::none);
    fs::permissions(dir_.path(), fs::perms::all);
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            try {
                engine::read_file_within(file(), 16);
            } catch (const std::system_error& error) {
                std::_Exit(error.code() == std::errc::permission_denied ? 0 : 3);
            }
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

// An attacker who can write into the folder plants links at every name a save might use for its
// temporary (the names of earlier versions: the process ID and a counter from 0); the save writes only a
// file it created itself.
TEST_F(FilesTest, ASaveNeverWritesThroughALinkPlantedAtATemporaryName) {
    write_raw(file(), "old");
    for (int n = 0; n <= 100; ++n) {
        fs::create_symlink(victim(), dir_ / (engine::temporary_prefix(file()) + std::to_string(::getpid()) +
                                             "-" + std::to_string(n)));
    }
    engine::write_file_atomically(file(), "new");
    engine::write_unreadable_copy(file(), "kept");
    expect_victim_untouched();
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
    EXPECT_EQ(engine::read_file(file()), "new");
    EXPECT_EQ(dir_.names_starting_with("data.tevrin").size(), 2u);
}

TEST_F(FilesTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
    const auto old_mask = ::umask(022);
    engine::write_file_atomically(file(), "new file");
    EXPECT_EQ(status_of(file()).st_mode & 0777, 0644u) << "a new file as before";
    for (const fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::permissions(file(), perms);
        engine::write_file_atomically(file(), "saved again");
        EXPECT_EQ(fs::status(file()).permissions(), perms);
    }
    // A link in the file's place is replaced, not written through, and lends the file nothing.
    fs::remove(file());
    fs::create_symlink(victim(), file());
    engine::write_file_atomically(file(), "replaces the link");
    EXPECT_EQ(status_of(file()).st_mode & 0777, 0644u);
    EXPECT_EQ(engine::read_file(file()), "replaces the link");
    expect_victim_untouched();
    ::umask(old_mask);
}

// A kept copy holds what the file's permissions may have kept from others, and takes a name nothing
// holds: a link planted at its name is neither followed nor replaced.
TEST_F(FilesTest, AKeptCopyIsTheOwnersAloneAndTakesTheNextFreeName) {
    const auto old_mask = ::umask(022);
    const std::string stem = file().string() + ".label";
    fs::create_symlink(victim(), stem);
    fs::create_symlink(victim().string() + "-absent", stem + "-1");
    write_raw(stem + "-2", "an earlier copy");
    const auto copy = engine::write_copy_beside(file(), "label", "the copy");
    EXPECT_EQ(copy, fs::path(stem + "-3"));
    EXPECT_EQ(engine::read_file(copy), "the copy");
    EXPECT_EQ(status_of(copy).st_mode & 0777, 0600u);
    EXPECT_EQ(fs::read_symlink(stem), victim());
    EXPECT_FALSE(fs::exists(victim().string() + "-absent"));
    EXPECT_EQ(engine::read_file(stem + "-2"), "an earlier copy");
    expect_victim_untouched();

    const auto unreadable = engine::write_unreadable_copy(file(), "damaged", "Settings.");
    EXPECT_THAT(unreadable.filename().string(), StartsWith("data.tevrin.Settings.unreadable-"));
    EXPECT_EQ(status_of(unreadable).st_mode & 0777, 0600u);
    ::umask(old_mask);
}

// Moving aside reads and copies nothing: a huge sparse file keeps its inode and takes no room.
TEST_F(FilesTest, AFileMovedAsideIsTheSameFileUnderTheNameOfAKeptCopy) {
    write_raw(file(), "", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::resize_file(file(), kGiB);
    const auto before = status_of(file());
    const auto kept = engine::move_aside_unreadable(file());
    EXPECT_THAT(kept.filename().string(), StartsWith("data.tevrin.unreadable-"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
    const auto after = status_of(kept);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, static_cast<off_t>(kGiB));
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_LT(after.st_blocks * 512, 1 << 20);

    // Taken names are skipped, nothing moved over them; nothing there to move is an error.
    write_raw(file(), "second");
    const auto second = engine::move_aside_unreadable(file());
    EXPECT_EQ(dir_.names_starting_with("data.tevrin.unreadable-").size(), 2u);
    EXPECT_EQ(engine::read_file(second), "second");
    EXPECT_EQ(fs::file_size(kept), kGiB);
    EXPECT_THROW(engine::move_aside_unreadable(file()), std::system_error);
}

TEST_F(FilesTest, AnInterruptedSavesTemporariesAreFoundByTheirPrefix) {
    const fs::path strays[] = {dir_ / (engine::temporary_prefix(file()) + "0123456789abcdef"),
                               dir_ / (engine::temporary_prefix(file().string() + ".unreadable-1") + "ab")};
    for (const auto& stray : strays) {
        write_raw(stray, "half");
    }
    fs::create_symlink(victim(), dir_ / (engine::temporary_prefix(file()) + "link"));
    engine::remove_stale_temporaries(file());
    EXPECT_THAT(dir_.names_starting_with(""), ElementsAre());
    expect_victim_untouched();
}

}  // namespace
