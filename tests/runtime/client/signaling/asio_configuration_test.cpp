// Asio is included before any standard header here on purpose: Asio picks its aligned allocation from
// what the standard library headers already defined, so a translation unit that includes it first would
// otherwise allocate one way and free the other (the sanitizer build reports the mismatch).
#include <asio.hpp>

#if defined(ASIO_HAS_STD_ALIGNED_ALLOC)
constexpr bool kAlignedAllocWhenAsioComesFirst = true;
#else
constexpr bool kAlignedAllocWhenAsioComesFirst = false;
#endif

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>

namespace {

TEST(AsioConfiguration, EveryTranslationUnitAllocatesAlignedMemoryTheSameWay) {
    EXPECT_TRUE(kAlignedAllocWhenAsioComesFirst);
    // An over-aligned block goes out and back through the same pair of calls.
    constexpr std::size_t kAlign = 64;
    void* block = asio::aligned_new(kAlign, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kAlign, 0U);
    asio::aligned_delete(block);
}

}  // namespace
