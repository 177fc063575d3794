/*
 * Checks how a table of named member pointers moves data between a Record, single Values and JSON
 * text. The tests share one constant table that holds no record; each test builds its own Record
 * and passes it in, so writes in one test can't reach another. Single writes come in a loose form
 * that converts and an exact form that doesn't, while JSON is read and written for the record as a
 * whole. After a refusal the tests look at the error type or text, or at the record, which has to
 * be unchanged.
 */
#include "platform/binding/field_table.h"

#include <gtest/gtest.h>

namespace {

enum class Level : int { Low = 0, Medium = 1, High = 2 };

}  // namespace

// Stands outside the unnamed namespace because a specialization of a binding template has to be
// declared in a namespace that encloses binding. It must also come before the first use of Level
// as a field, which would otherwise instantiate the primary template.
template <>
struct binding::EnumDescription<Level> {
    static constexpr std::string_view type_name = "Level";
    static constexpr std::array entries{EnumEntry<Level>{Level::Low, "Low"},
                                        EnumEntry<Level>{Level::Medium, "Medium"},
                                        EnumEntry<Level>{Level::High, "High"}};
};

namespace {

// The defaults are part of the expected results: an untouched record has Port 9999, inside its
// range, and writes Quality as 1.
struct Record {
    std::string Name = "box";
    bool Enabled = false;
    std::uint32_t Port = 9999;
    Level Quality = Level::Medium;
    std::uint64_t Id = 0;
};

constexpr engine::JsonLimits kLimits{256, 4};

const binding::FieldTable<Record>& table() {
    // Built on the first call and kept for the whole run. The order of the field calls is the
    // order of the members in the JSON text, so moving a line changes the strings expected below.
    // Port has an explicit range; Quality is limited by its enumerators.
    static const auto t = binding::FieldTable<Record>("Record")
                              .field("Name", &Record::Name)
                              .field("Enabled", &Record::Enabled)
                              .field("Port", &Record::Port, binding::FieldRange<std::uint32_t>{1, 65535})
                              .field("Quality", &Record::Quality)
                              .field("Id", &Record::Id);
    return t;
}

TEST(FieldTableTest, ReadsAndWritesFieldsByName) {
    Record r;
    // Values of different kinds are unequal, so 9999u also pins the kind: get returns an unsigned
    // 32-bit value for Port.
    EXPECT_EQ(table().get(r, "Port"), binding::Value(9999u));
    EXPECT_EQ(table().get(r, "Quality").to_text(), "Medium");

    table().set(r, "Port", binding::Value(8080));  // converted to the field's type
    table().set(r, "Quality", binding::Value(2));  // an integer for an enumeration
    table().set(r, "Enabled", binding::Value("True"));
    EXPECT_EQ(r.Port, 8080u);
    EXPECT_EQ(r.Quality, Level::High);
    EXPECT_TRUE(r.Enabled);
}

TEST(FieldTableTest, UnknownNamesAndBadValuesChangeNothing) {
    Record r;
    EXPECT_THROW(table().set(r, "WindowMode", binding::Value(1)), binding::UnknownFieldError);
    EXPECT_THROW(table().set(r, "port", binding::Value(1)), binding::UnknownFieldError);  // names are exact
    // -1 has no unsigned form, so the write throws and Port keeps 9999.
    EXPECT_THROW(table().set(r, "Port", binding::Value(-1)), binding::ValueConversionError);
    EXPECT_EQ(r.Port, 9999u);
    try {
        table().set(r, "WindowMode", binding::Value(1));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Field 'WindowMode' not found in Record");
    }
}

// An exact write takes a value of the field's own type only; integers cross widths when they fit.
TEST(FieldTableTest, ExactWritesRefuseOtherTypes) {
    Record r;
    // The values have other integer types than their fields: signed 64-bit into unsigned 32-bit
    // for Port, 32-bit into 64-bit for Id. What counts is whether the number fits, so 8080 passes
    // while -1 is refused below.
    table().set_exact(r, "Port", binding::Value(std::int64_t{8080}));
    table().set_exact(r, "Quality", binding::Value(std::uint32_t{2}));
    table().set_exact(r, "Id", binding::Value(std::uint32_t{7}));
    EXPECT_EQ(r.Port, 8080u);
    EXPECT_EQ(r.Quality, Level::High);
    EXPECT_EQ(r.Id, 7u);

    // Text that set would parse is refused, and so are an empty value and an integer for a bool.
    // An enumeration value doesn't pass as an integer here, even though it carries a number, so
    // Level::Low can't be written to Id.
    const std::pair<const char*, binding::Value> refused[] = {
        {"Port", binding::Value("80")},
        {"Port", binding::Value()},
        {"Port", binding::Value(std::int32_t{-1})},
        {"Enabled", binding::Value(std::int32_t{1})},
        {"Name", binding::Value(std::int32_t{3})},
        {"Quality", binding::Value("High")},
        {"Id", binding::Value(Level::Low)},
    };
    for (const auto& [name, value] : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(table().set_exact(r, name, value), binding::ValueConversionError);
    }
    // The results of the three accepted writes are still there, so none of the seven refusals
    // changed the record.
    EXPECT_EQ(table().to_json_text(r), R"({"Name":"box","Enabled":false,"Port":8080,"Quality":2,"Id":7})");
}

TEST(FieldTableTest, WritesCompactJsonInDeclarationOrder) {
    Record r;
    r.Name = "line\nbreak";
    // Above the largest signed 64-bit number, 9223372036854775807, and beyond 2^53, up to which a
    // double holds every integer, so the digits survive only if Id stays an unsigned 64-bit
    // integer on the way to the text.
    r.Id = 18446744071902191459ull;
    EXPECT_EQ(table().to_json_text(r),
              R"({"Name":"line\nbreak","Enabled":false,"Port":9999,"Quality":1,"Id":18446744071902191459})");
}

TEST(FieldTableTest, ReadsJsonByMemberName) {
    Record r;
    // The members come in another order than the fields, and Extra names no field: reading goes by
    // name and skips what it doesn't know, though skipped members still count against the limits.
    table().from_json_text(r, R"({"Id":18446744071902191459,"Quality":2,"Port":80,"Extra":[[1]]})", kLimits);
    EXPECT_EQ(r.Id, 18446744071902191459ull);
    EXPECT_EQ(r.Quality, Level::High);
    EXPECT_EQ(r.Port, 80u);
    EXPECT_EQ(r.Name, "box");  // missing members keep their value

    Record round;
    table().from_json_text(round, table().to_json_text(r), kLimits);
    EXPECT_EQ(table().to_json_text(round), table().to_json_text(r));
}

TEST(FieldTableTest, RejectsJsonOfTheWrongForm) {
    // 4294967296 is 2^32, one more than a 32-bit field can hold. Four arrays within the object
    // make five levels against the limit of 4, and 300 letters plus 11 characters of JSON make 311
    // against 256. The text with the NUL is put together as a std::string because a C string would
    // end there.
    const std::string bad[] = {
        R"({"Port":-1})",
        R"({"Port":"80"})",
        R"({"Port":4294967296})",
        R"({"Enabled":1})",
        R"({"Name":3})",
        R"([1,2])",
        R"({"Quality":"High"})",
        R"({"Quality":3})",  // numbers that name no enumerator
        R"({"Quality":-1})",
        "{not json",
        std::string(R"({"Quality":2})") + '\0' + "junk",   // the whole text, not up to a NUL
        R"({"Extra":[[[[1]]]]})",                          // deeper than the limit
        R"({"Name":")" + std::string(300, 'n') + R"("})",  // larger than the limit
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        Record r;
        EXPECT_THROW(table().from_json_text(r, text, kLimits), binding::FieldFormatError);
    }
    Record r;
    try {
        // Port is valid and comes first, so the message has to name the member that failed, not
        // the first one in the text.
        table().from_json_text(r, R"({"Port":80,"Quality":9})", kLimits);
        ADD_FAILURE() << "an enumeration out of range was read";
    } catch (const binding::FieldFormatError& e) {
        EXPECT_STREQ(e.what(), "Member 'Quality' is out of range: 9");
    }
}

// One rule for writes and reads: what a field may not hold, no write puts there and no read takes, so
// every record the table writes, it reads back.
TEST(FieldTableTest, ANumberThatNamesNoValueOrLiesOutsideTheRangeIsNeitherWrittenNorRead) {
    struct Case {
        const char* field;
        binding::Value value;  // written, and read as its decimal text
        const char* why;       // of a write
    };
    const Case cases[] = {
        {"Quality", binding::Value(std::int32_t{3}), "3 names no value of Level"},
        {"Quality", binding::Value(std::int64_t{-1}), "-1 names no value of Level"},
        {"Port", binding::Value(std::uint32_t{0}), "0 is out of the range of Port (1 to 65535)"},
        {"Port", binding::Value(std::int32_t{65536}), "65536 is out of the range of Port (1 to 65535)"},
    };
    for (const auto& c : cases) {
        // For Port and 65536 this gives {"Port":65536}, so the read is tried with the same number
        // as the writes.
        const std::string json = std::string("{\"") + c.field + "\":" + c.value.to_text() + "}";
        SCOPED_TRACE(json);
        Record r;
        const auto before = table().to_json_text(r);
        // set_exact and set must refuse with the same words, since the range rule doesn't depend
        // on how the value was converted.
        for (const bool exact : {true, false}) {
            try {
                exact ? table().set_exact(r, c.field, c.value) : table().set(r, c.field, c.value);
                ADD_FAILURE() << "written";
            } catch (const binding::ValueConversionError& e) {
                EXPECT_STREQ(e.what(), c.why);
            }
        }
        // Compared before the read below, so the result speaks for the two failed writes alone.
        EXPECT_EQ(table().to_json_text(r), before);
        try {
            table().from_json_text(r, json, kLimits);
            ADD_FAILURE() << "read";
        } catch (const binding::FieldFormatError& e) {
            EXPECT_EQ(e.what(),
                      "Member '" + std::string(c.field) + "' is out of range: " + c.value.to_text());
        }
    }
    // The edges of the range are held, written and read back.
    for (const std::uint32_t port : {1u, 65535u}) {
        Record r;
        table().set_exact(r, "Port", binding::Value(port));
        Record round;
        table().from_json_text(round, table().to_json_text(r), kLimits);
        EXPECT_EQ(round.Port, port);
    }
}

}  // namespace
