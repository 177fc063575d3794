/*
 * Checks the helper that keeps one anchor identifier as text in the preferences and reads it back
 * in three forms: the raw text, a GUID, and native text with the byte order of its first groups
 * reversed. Tests put text under the key, call a reader and compare both the result and the log
 * lines. The GUID and native forms parse the text and throw when it is malformed, while the raw
 * form returns it as it stands.
 */
#include "frontend/alignment/anchor_id_util.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using tevrin::AnchorIdUtil;

// All sixteen bytes differ, so a swapped or misplaced byte always changes the result.
constexpr const char* kExample = "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d";

class AnchorIdUtilTest : public test_support::PlayerFixture {
  protected:
    // Goes around AnchorIdUtil::Save, which takes a GUID and so could not store empty or malformed
    // text.
    void store(const std::string& text) {
        engine::Application::preferences().set_string(AnchorIdUtil::_prefsKey, text);
    }
};

// Bytes are reversed within each of the first three groups, so 0a1b2c3d becomes 3d2c1b0a and 4e5f
// becomes 5f4e; the last eight bytes keep their order. Output is lower case, so flipping
// upper-case text twice gives the lower-case form.
TEST_F(AnchorIdUtilTest, FlipReversesTheFirstThreeGroupsAndIsItsOwnInverse) {
    EXPECT_EQ(AnchorIdUtil::FlipUuidEndian(kExample), "3d2c1b0a-5f4e-7b6a-8c9d-0e1f2a3b4c5d");
    EXPECT_EQ(AnchorIdUtil::FlipUuidEndian("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"),
              "3d2c1b0a-5f4e-7b6a-8c9d-0e1f2a3b4c5d");
    EXPECT_EQ(
        AnchorIdUtil::FlipUuidEndian(AnchorIdUtil::FlipUuidEndian("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D")),
        kExample);
    EXPECT_THROW(AnchorIdUtil::FlipUuidEndian("0a1b2c3d"), xr::GuidFormatError);
}

TEST_F(AnchorIdUtilTest, TheGuidFormLogsTheStoredTextAndTheIdentifierInTheArLayersForm) {
    store(kExample);
    xr::SerializableGuid id;
    ASSERT_TRUE(AnchorIdUtil::TryGetSavedId(id));
    EXPECT_EQ(id.guid().to_string(), kExample);
    // The second line prints two 64-bit halves read as little-endian numbers. The last half holds
    // bytes 8c 9d 0e 1f 2a 3b 4c 5d, which print as 5D4C3B2A1F0E9D8C.
    EXPECT_EQ(log_.texts(),
              (std::vector<std::string>{std::string("[AnchorId] Loaded saved string: ") + kExample,
                                        "[AnchorId] Loaded: 6A7B4E5F0A1B2C3D-5D4C3B2A1F0E9D8C"}));
}

TEST_F(AnchorIdUtilTest, TheTextFormKeepsUpperCaseAndTheNativeFormFlipsTheLowerCasedText) {
    store("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");
    std::string text;
    ASSERT_TRUE(AnchorIdUtil::TryGetSavedId(text));
    EXPECT_EQ(text, "0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");
    ASSERT_TRUE(AnchorIdUtil::TryGetSavedNativeId(text));
    EXPECT_EQ(text, "3d2c1b0a-5f4e-7b6a-8c9d-0e1f2a3b4c5d");
    EXPECT_TRUE(log_.contains("[AnchorId] Loaded: 3d2c1b0a-5f4e-7b6a-8c9d-0e1f2a3b4c5d"));
}

TEST_F(AnchorIdUtilTest, AnEmptyEntryReadsLikeAMissingOneButIsStillDeleted) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "empty entry" : "no entry");
        log_.clear();
        if (present) {
            store("");
        }
        std::string text = "left over";
        // Starts out non-empty, like the two texts, so the checks show that a failed read clears
        // its output.
        xr::SerializableGuid id(1, 2);
        std::string native = "left over";
        EXPECT_FALSE(AnchorIdUtil::TryGetSavedId(text));
        EXPECT_FALSE(AnchorIdUtil::TryGetSavedId(id));
        EXPECT_FALSE(AnchorIdUtil::TryGetSavedNativeId(native));
        EXPECT_EQ(text, "");
        EXPECT_TRUE(id.empty());
        EXPECT_EQ(native, "");
        EXPECT_EQ(log_.count("[AnchorId] No saved value."), 3u);
        // The result tells whether the key existed, so an empty entry gives true although the
        // readers report no value.
        EXPECT_EQ(AnchorIdUtil::DeleteKey(), present);
        EXPECT_FALSE(engine::Application::preferences().has_key(AnchorIdUtil::_prefsKey));
    }
}

TEST_F(AnchorIdUtilTest, TextThatIsNotAGuidFailsTheGuidAndNativeFormsOnly) {
    store("not-a-guid");
    std::string text;
    EXPECT_TRUE(AnchorIdUtil::TryGetSavedId(text));
    EXPECT_EQ(text, "not-a-guid");
    xr::SerializableGuid id(1, 2);
    EXPECT_THROW(AnchorIdUtil::TryGetSavedId(id), xr::GuidFormatError);
    // The output is cleared before parsing, so a caller that catches the error is not left with
    // the old identifier.
    EXPECT_TRUE(id.empty());
    EXPECT_THROW(AnchorIdUtil::TryGetSavedNativeId(text), xr::GuidFormatError);
}

TEST_F(AnchorIdUtilTest, ASavedIdentifierAndItsDeletionSurviveARestart) {
    const xr::SerializableGuid id(xr::Guid::parse(kExample));
    AnchorIdUtil::Save(id);
    EXPECT_TRUE(log_.contains(std::string("[AnchorId] Saved: ") + kExample));
    // Nothing here saves the preferences explicitly, so the saved entry, and later its deletion,
    // must last without that.
    restart_player();
    xr::SerializableGuid read;
    ASSERT_TRUE(AnchorIdUtil::TryGetSavedId(read));
    EXPECT_EQ(read, id);
    EXPECT_TRUE(AnchorIdUtil::DeleteKey());
    restart_player();
    EXPECT_FALSE(AnchorIdUtil::TryGetSavedId(read));
}

}  // namespace
