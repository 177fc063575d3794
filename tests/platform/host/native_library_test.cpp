/*
 * Checks that entry points are looked up by name in a shared library, and that a missing library
 * and a missing entry point give different exceptions.
 */
#include "platform/host/native_library.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeLibraryTest, ResolvesEntryPointsOfTheLibraryNextToTheProgramAndKeepsThem) {
    host::NativeLibrary library("vexo-client");
    void* first = library.symbol("CallCreateAnswerSdp");
    ASSERT_NE(first, nullptr);
    // A repeated lookup must give the same address.
    EXPECT_EQ(library.symbol("CallCreateAnswerSdp"), first);
    EXPECT_THROW(library.symbol("NoSuchEntryPoint"), host::EntryPointNotFoundError);
}

TEST(NativeLibraryTest, AMissingLibraryFailsEveryCallWithItsName) {
    host::NativeLibrary library("no-such-library");
    // The second round shows that a failed load is reported again in full. The constructor above
    // sits outside the try block, since only symbol() is expected to throw.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            library.symbol("CallCreateAnswerSdp");
            FAIL() << "a missing library loads nothing";
        } catch (const host::LibraryNotFoundError& error) {
            EXPECT_NE(std::string(error.what()).find("'no-such-library'"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(host::NativeLibrary("/nonexistent/libvexo-client.so").symbol("CallCreateAnswerSdp"),
                 host::LibraryNotFoundError);
}

}  // namespace
