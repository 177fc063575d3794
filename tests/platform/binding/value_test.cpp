/*
 * Checks what each kind of Value converts to, which conversions throw, and when two values are
 * equal. The number tests run tables in which an empty optional stands for failure, and for
 * unsigned text they hold the free parse function and the member conversion against the same
 * expectation. Later tests cover enumerations, shared objects held by reference, and scene
 * objects, which need a player and so use a fixture.
 */
#include "platform/binding/value.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/player_fixture.h"

namespace {

using binding::Value;
using binding::ValueConversionError;

// The numbers leave a gap, so Dark is 2 as a number but 1 as a position in the table below, and a
// mix-up of the two would show.
enum class Shade : int { Light = 0, Dark = 2 };

}  // namespace

template <>
struct binding::EnumDescription<Shade> {
    static constexpr std::string_view type_name = "Shade";
    static constexpr std::array entries{EnumEntry<Shade>{Shade::Light, "Light"},
                                        EnumEntry<Shade>{Shade::Dark, "Dark"}};
};

namespace {

struct IntCase {
    const char* what;
    Value value;
    std::optional<std::int32_t> expected;  // nullopt: the conversion fails
};

TEST(ValueTest, ConvertsToSignedThirtyTwoBitInteger) {
    // Text may have blanks around it and a sign, but must be a whole decimal number. Numbers of
    // other kinds pass when they fit: 7u does, while 4000000000u exceeds 2147483647 and fails
    // rather than wrapping. 2.5f lies halfway between 2 and 3 and goes to the even 2.
    const IntCase cases[] = {
        {"empty gives 0", Value(), 0},
        {"decimal text", Value("42"), 42},
        {"blanks and sign", Value("  -17 "), -17},
        {"leading plus", Value("+8"), 8},
        {"fraction text fails", Value("1.5"), std::nullopt},
        {"letters fail", Value("12a"), std::nullopt},
        {"empty text fails", Value(""), std::nullopt},
        {"most negative", Value("-2147483648"), std::numeric_limits<std::int32_t>::min()},
        {"beyond range text fails", Value("2147483648"), std::nullopt},
        {"bool", Value(true), 1},
        {"unsigned in range", Value(7u), 7},
        {"unsigned out of range", Value(4000000000u), std::nullopt},
        {"64-bit out of range", Value(std::int64_t{1} << 40), std::nullopt},
        {"float rounds half to even", Value(2.5f), 2},
        {"enumeration gives its number", Value(Shade::Dark), 2},
        {"shared object fails", Value::make<std::string>("x"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expected) {
            EXPECT_EQ(c.value.to_int32(), *c.expected);
        } else {
            EXPECT_THROW(c.value.to_int32(), ValueConversionError);
        }
    }
}

TEST(ValueTest, ParsesUnsignedThirtyTwoBitDecimalTexts) {
    // Blanks around the number, tabs and newlines included, and one plus sign are allowed. A minus
    // is refused even in "-0", whose value would fit; 4294967296 is one above the largest value.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"9999", 9999u},    {" 15 ", 15u}, {"+80", 80u},  {"4294967295", 4294967295u},
        {"4294967296", {}}, {"-1", {}},    {"-0", {}},    {"1.0", {}},
        {"", {}},           {"   ", {}},   {"+", {}},     {"++1", {}},
        {"0x10", {}},       {"12 34", {}}, {"\t7\n", 7u},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(binding::parse_uint32(text), expected);
        if (expected) {
            // parse_uint32 reports failure by an empty optional and to_uint32 by an exception, but
            // both must accept the same texts.
            EXPECT_EQ(Value(text).to_uint32(), *expected);
        } else {
            EXPECT_THROW(Value(text).to_uint32(), ValueConversionError);
        }
    }
}

TEST(ValueTest, ParsesFiniteDecimalTextsAsFloats) {
    // 1e39 is a proper number but above the largest float, about 3.4e38, so it fails like the
    // words for infinity and NaN. The accepted values have exact binary forms, which is why they
    // can be compared for equality.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1.5", 1.5f}, {" -2 ", -2.0f}, {"+0.25", 0.25f}, {"1e3", 1000.0f},  {"\t.5\n", 0.5f},
        {"", {}},      {"  ", {}},      {"+", {}},        {"+-1", {}},       {"--1", {}},
        {"1,5", {}},   {"1e39", {}},    {"inf", {}},      {"-infinity", {}}, {"nan", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(binding::parse_float(text), expected);
    }
}

TEST(ValueTest, ReadsAsBool) {
    EXPECT_FALSE(Value().to_bool());
    EXPECT_TRUE(Value(true).to_bool());
    EXPECT_TRUE(Value(" TRUE ").to_bool());
    EXPECT_FALSE(Value("false").to_bool());
    EXPECT_TRUE(Value(3).to_bool());
    EXPECT_FALSE(Value(std::uint64_t{0}).to_bool());
    // The low 32 bits of this number are all zero, so a check that cut it down to a narrower
    // integer would give false.
    EXPECT_TRUE(Value(std::uint64_t{1} << 63).to_bool());
    EXPECT_THROW(Value("yes").to_bool(), ValueConversionError);
}

TEST(ValueTest, TextFormsAndEnumerations) {
    EXPECT_EQ(Value().to_text(), "");
    EXPECT_EQ(Value(false).to_text(), "False");
    EXPECT_EQ(Value(std::uint64_t{18446744071902191459ull}).to_text(), "18446744071902191459");
    EXPECT_EQ(Value(Shade::Dark).to_text(), "Dark");
    // 5 is not a number of Shade and has no name to show, so the text falls back to the number.
    EXPECT_EQ(Value(binding::EnumValue{"Shade", 5, ""}).to_text(), "5");

    const Value dark(Shade::Dark);
    ASSERT_NE(dark.if_enum(), nullptr);
    EXPECT_EQ(dark.if_enum()->type_name, "Shade");
    EXPECT_EQ(dark.if_enum()->number, 2);
    EXPECT_EQ(dark.to_enum<Shade>(), Shade::Dark);
    // The app sends some enumerations as plain integers or names.
    EXPECT_EQ(Value(2).to_enum<Shade>(), Shade::Dark);
    EXPECT_EQ(Value("Light").to_enum<Shade>(), Shade::Light);
    // Enumerator names are matched with their case, unlike the " TRUE " accepted as a bool above.
    EXPECT_EQ(binding::enum_from_name<Shade>("dark"), std::nullopt);
}

TEST(ValueTest, SharedObjectsAreReferencesComparedByIdentity) {
    auto text = std::make_shared<std::string>("entry");
    const Value a(text);
    const Value b(text);
    const Value other = Value::make<std::string>("entry");
    EXPECT_EQ(a, b);
    // Same text in a separate object: equality looks at the pointer, not at the contents.
    EXPECT_NE(a, other);
    EXPECT_EQ(a.as_object<std::string>(), text);
    // Asking for another type than the stored one gives null instead of throwing.
    EXPECT_EQ(a.as_object<int>(), nullptr);
    *text = "changed";
    EXPECT_EQ(*b.as_object<std::string>(), "changed");  // readers see the live object
    EXPECT_TRUE(Value(std::shared_ptr<int>()).is_empty());
}

TEST(ValueTest, EqualityNeedsTheSameKind) {
    EXPECT_EQ(Value(1), Value(1));
    // Both would convert to the same number, yet they differ in kind, so an expected value has to
    // be built from the right type of literal.
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value(nullptr));
}

class ValueSceneTest : public test_support::PlayerFixture {};

TEST_F(ValueSceneTest, SceneObjectReadsAsEmptyOnceDestroyed) {
    auto& object = create("panel");
    // The value follows the life of the object: after destroy_immediate it reads as empty although
    // nothing was assigned to it. The reference must not be used from then on, so the last checks
    // go through the value alone.
    const Value value = Value::scene_object(&object);
    EXPECT_EQ(value.kind(), Value::Kind::SceneObject);
    EXPECT_EQ(value.as_scene_object<engine::GameObject>(), &object);
    EXPECT_EQ(value.to_text(), "panel");
    player().destroy_immediate(object);
    EXPECT_TRUE(value.is_empty());
    EXPECT_EQ(value.as_scene_object<engine::GameObject>(), nullptr);
}

}  // namespace
