// Asio is included before any standard header here on purpose: Asio picks its aligned allocation from
// what the standard library headers already defined, so without the build's ASIO_HAS_STD_ALIGNED_ALLOC a
// translation unit that includes it first would allocate one way while others free the other (the
// sanitizer build reports the mismatch). What this file checks is that the build's setting reaches such a
// translation unit; it fails to compile otherwise.
#include <asio.hpp>

#if defined(ASIO_HAS_STD_ALIGNED_ALLOC)
constexpr bool kAlignedAllocWhenAsioComesFirst = true;
#else
constexpr bool kAlignedAllocWhenAsioComesFirst = false;
#endif
static_assert(kAlignedAllocWhenAsioComesFirst, "the build must choose Asio's aligned allocation");

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>

namespace {

TEST(AsioConfiguration, EveryTranslationUnitAllocatesAlignedMemoryTheSameWay) {
    EXPECT_TRUE(kAlignedAllocWhenAsioComesFirst);
    // Within this one translation unit only: an over-aligned block comes back aligned and goes back through
    // the matching call. A mismatch between translation units shows only in the sanitizer build.
    constexpr std::size_t kAlign = 64;
    void* block = asio::aligned_new(kAlign, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kAlign, 0U);
    asio::aligned_delete(block);
}

}  // namespace
