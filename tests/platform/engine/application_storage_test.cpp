/*
 * Checks where application storage looks for packaged data, and that preferences are loaded late
 * and then shared, with a temporary directory as the data directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/application_storage.h"
#include "platform/engine/preferences.h"
#include "support/temp_dir.h"

namespace {

TEST(ApplicationStorageTest, PackagedDataSitsInTheDataDirectoryUnlessGivenElsewhere) {
    const test_support::TempDir dir;
    EXPECT_EQ(engine::ApplicationStorage(dir.path(), {}).packaged_dir(), dir / "packaged");
    EXPECT_EQ(engine::ApplicationStorage(dir.path(), dir / "assets").packaged_dir(), dir / "assets");
}

TEST(ApplicationStorageTest, PreferencesAreReadFromTheDataDirectoryWhenFirstAskedFor) {
    const test_support::TempDir dir;
    engine::ApplicationStorage storage(dir.path(), {});
    // Written after storage was built, so the test passes only if construction didn't already load
    // the preferences. The temporary stream closes at the end of this statement, which flushes the
    // text.
    std::ofstream(dir / engine::Preferences::kFileName) << R"({"Settings": "kept"})";
    EXPECT_EQ(storage.preferences().get_string("Settings"), "kept");
    EXPECT_EQ(&storage.preferences(), &storage.preferences()) << "one preferences object per run";
}

}  // namespace
