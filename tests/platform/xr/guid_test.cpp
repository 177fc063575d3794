/*
 * Checks the Guid text forms, its byte layout and its split into the two 64-bit halves of
 * SerializableGuid. The byte order links them: parsing fixes it, and the halves are then read from
 * those bytes, so a change of layout shows up in both.
 */
#include "platform/xr/guid.h"

#include <gtest/gtest.h>

#include "platform/xr/serializable_guid.h"

namespace {

using xr::Guid;
using xr::SerializableGuid;

TEST(GuidTest, BytesAreInMixedOrderAndTextComesBackLowercase) {
    const Guid guid = Guid::parse("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");
    // The first three groups are stored reversed, so 0a1b2c3d becomes 3d 2c 1b 0a, while the last
    // two keep their text order.
    const Guid::Bytes expected{0x3d, 0x2c, 0x1b, 0x0a, 0x5f, 0x4e, 0x7b, 0x6a,
                               0x8c, 0x9d, 0x0e, 0x1f, 0x2a, 0x3b, 0x4c, 0x5d};
    EXPECT_EQ(guid.bytes(), expected);
    EXPECT_EQ(guid.to_string(), "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");
}

TEST(GuidTest, AcceptsBracesAndBareDigitsAndRefusesEverythingElse) {
    const std::string canonical = "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d";
    EXPECT_EQ(Guid::parse("{" + canonical + "}").to_string(), canonical);
    EXPECT_EQ(Guid::parse("0a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d").to_string(), canonical);
    // Some entries have the right length or digit count and fail on position alone, such as a dash
    // one place late, an unclosed brace or a sign where a digit belongs.
    for (const char* bad :
         {"", "not a guid", "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5", "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5dd",
          "0a1b2c3d4-e5f-6a7b-8c9d-0e1f2a3b4c5d", "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5g",
          "{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d", "+a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"}) {
        EXPECT_THROW(Guid::parse(bad), xr::GuidFormatError) << bad;
    }
}

TEST(GuidTest, NewGuidsAreVersionFourAndDistinct) {
    const Guid a = Guid::new_guid();
    const Guid b = Guid::new_guid();
    EXPECT_NE(a, b);
    // Index 14 is the first digit of the third group: 8 digits, a dash, 4 digits and a dash come
    // before it.
    EXPECT_EQ(a.to_string()[14], '4');
    EXPECT_EQ(Guid::parse(a.to_string()), a);
}

TEST(SerializableGuidTest, HalvesAreTheMixedOrderBytesReadLittleEndian) {
    const SerializableGuid id(Guid::parse("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"));
    EXPECT_EQ(id.guid_low, 0x6A7B4E5F0A1B2C3Dull);
    EXPECT_EQ(id.guid_high, 0x5D4C3B2A1F0E9D8Cull);
    EXPECT_EQ(id.to_string(), "6A7B4E5F0A1B2C3D-5D4C3B2A1F0E9D8C");
    EXPECT_EQ(id.guid().to_string(), "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");
    EXPECT_TRUE(SerializableGuid().empty());
    EXPECT_EQ(SerializableGuid().to_string(), "0000000000000000-0000000000000000");
}

}  // namespace
