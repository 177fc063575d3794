/*
 * Checks how a console line becomes a command run: the table picks a form, hands its action the
 * matched arguments, and writes a message to the stream when nothing fits or the action refuses.
 * The fixture's actions only record what they were called with, so a test can compare the chosen
 * form, the arguments and the printed text separately. Other tests build their own table where the
 * order of adding, the help layout or a rejected form matters.
 */
#include "command_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using app::CommandArguments;
using app::CommandOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A table of the forms the console's commands use, each recording the arguments it ran with.
class CommandTableTest : public ::testing::Test {
  protected:
    CommandTableTest() {
        // "wait" and "legend" have two forms each, so the usage lines expected below have to join
        // both with " | ".
        for (const auto& [name, form] : std::vector<std::pair<std::string, std::string>>{
                 {"quit", ""},
                 {"wait", "dialog [SECONDS]"},
                 {"wait", "SECONDS"},
                 {"press", "NAME [INDEX] [ACTION]"},
                 {"type", "TEXT..."},
                 {"legend", "show"},
                 {"legend", "hide"},
             }) {
            // Name and form are copied into the action because the list they come from is gone
            // once the loop ends, while the action runs later.
            table.add(
                {name, form, "does " + name, [this, name = name, form = form](const CommandArguments& args) {
                     // The space is added even for an empty form, which is why "quit" is expected
                     // as "quit " with a trailing space.
                     ran.push_back(name + " " + form);
                     arguments = args;
                     return CommandOutcome::done();
                 }});
        }
    }

    bool run(const std::string& line) {
        // Only the printed text starts afresh on each call; `ran` and `arguments` carry over, so
        // loops that check `ran` clear it themselves.
        output.str("");
        return table.run(line, output);
    }

    app::CommandTable table;
    std::ostringstream output;
    std::vector<std::string> ran;
    app::CommandArguments arguments;
};

TEST_F(CommandTableTest, ALineRunsTheFirstFormThatFitsWithItsArguments) {
    struct Case {
        std::string line;
        std::string form;
        CommandArguments arguments;
    };
    // A spelled-out word selects the form but is not passed on: "wait dialog 4" gives just {"4"}.
    // An optional place left out adds no empty argument. TEXT... is a single argument that keeps
    // its inner spaces and loses the outer ones.
    for (const auto& c : std::vector<Case>{
             {"quit", "quit ", {}},
             {"  quit  ", "quit ", {}},
             {"wait 2.5", "wait SECONDS", {"2.5"}},
             {"wait dialog", "wait dialog [SECONDS]", {}},
             {"wait dialog 4", "wait dialog [SECONDS]", {"4"}},
             {"press Connect", "press NAME [INDEX] [ACTION]", {"Connect"}},
             {"press history 2 connect", "press NAME [INDEX] [ACTION]", {"history", "2", "connect"}},
             {"type  hello   world ", "type TEXT...", {"hello   world"}},
             {"legend hide", "legend hide", {}},
         }) {
        ran.clear();
        EXPECT_TRUE(run(c.line)) << c.line;
        EXPECT_THAT(ran, ElementsAre(c.form)) << c.line;
        EXPECT_EQ(arguments, c.arguments) << c.line;
        EXPECT_EQ(output.str(), "") << c.line;
    }
}

// The console adds "wait SECONDS" before the scene adds "wait dialog [SECONDS]".
TEST(CommandTableForms, AFormThatSpellsOutAWordWinsOverAPlaceholderAddedBeforeIt) {
    app::CommandTable table;
    std::string ran;
    for (const std::string form : {"SECONDS", "dialog [SECONDS]"}) {
        table.add({"wait", form, "", [&ran, form](const CommandArguments& args) {
                       // Had the placeholder form taken "wait dialog", this would record "SECONDS
                       // = dialog" instead of "dialog [SECONDS]".
                       ran = form + (args.empty() ? "" : " = " + args[0]);
                       return CommandOutcome::done();
                   }});
    }
    std::ostringstream out;
    for (const auto& [line, expected] : std::vector<std::pair<std::string, std::string>>{
             {"wait dialog", "dialog [SECONDS]"},
             {"wait dialog 3", "dialog [SECONDS] = 3"},
             {"wait 3", "SECONDS = 3"},
         }) {
        EXPECT_TRUE(table.run(line, out)) << line;
        EXPECT_EQ(ran, expected) << line;
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandTableTest, ALineThatDoesNotFitSaysSoInOneLineAndRunsNothing) {
    struct Case {
        std::string line;
        std::string said;
    };
    // Names are case-sensitive, so "Quit" is unknown. A known name with the wrong words gets all
    // its forms as usage: "press a 1 b c" has four words for three places, and spaces alone do not
    // count as TEXT.
    for (const auto& c : std::vector<Case>{
             {"jump", "Unknown command \"jump\"; \"help\" lists the commands.\n"},
             {"Quit", "Unknown command \"Quit\"; \"help\" lists the commands.\n"},
             {"quit now", "Usage: quit\n"},
             {"wait", "Usage: wait dialog [SECONDS] | wait SECONDS\n"},
             {"wait 1 2", "Usage: wait dialog [SECONDS] | wait SECONDS\n"},
             {"wait dialog 1 2", "Usage: wait dialog [SECONDS] | wait SECONDS\n"},
             {"press a 1 b c", "Usage: press NAME [INDEX] [ACTION]\n"},
             {"type", "Usage: type TEXT...\n"},
             {"type    ", "Usage: type TEXT...\n"},
             {"legend maybe", "Usage: legend show | legend hide\n"},
         }) {
        ran.clear();
        EXPECT_FALSE(run(c.line)) << c.line;
        EXPECT_THAT(ran, IsEmpty()) << c.line;
        EXPECT_EQ(output.str(), c.said) << c.line;
    }
}

// A true result therefore does not prove that a command ran.
TEST_F(CommandTableTest, BlankLinesDoNothing) {
    EXPECT_TRUE(run(""));
    EXPECT_TRUE(run(" \t "));
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(output.str(), "");
}

TEST_F(CommandTableTest, ARefusalIsPrintedAfterTheCommandsName) {
    table.add({"slide", "NAME VALUE", "moves a slider",
               [](const CommandArguments&) { return CommandOutcome::refused("VALUE must be a number"); }});
    // Two words fit NAME VALUE, so the action itself runs and its refusal makes the result false,
    // without a usage line.
    EXPECT_FALSE(run("slide Bandwidth loud"));
    EXPECT_EQ(output.str(), "slide: VALUE must be a number\n");
}

TEST_F(CommandTableTest, HelpListsEveryFormInOrderWithItsHelpAligned) {
    app::CommandTable small;
    small.add(
        {"help", "", "list the commands", [](const CommandArguments&) { return CommandOutcome::done(); }});
    small.add({"wait", "SECONDS", "let the scene run",
               [](const CommandArguments&) { return CommandOutcome::done(); }});
    std::ostringstream out;
    small.print_help(out);
    // The help column follows the longest form: "wait SECONDS" is 12 characters, so "help" is
    // padded by 8 before the two-space gap.
    EXPECT_EQ(out.str(),
              "  help          list the commands\n"
              "  wait SECONDS  let the scene run\n");
}

TEST(CommandTableForms, FormsThatCannotBeMatchedAreRefusedWhenAdded) {
    app::CommandTable table;
    const auto nothing = [](const CommandArguments&) { return CommandOutcome::done(); };
    // TEXT... takes the whole rest of the line, leaving nothing for a NAME after it.
    EXPECT_THROW(table.add({"type", "TEXT... NAME", "", nothing}), std::invalid_argument);
    EXPECT_THROW(table.add({"press", "[INDEX] NAME", "", nothing}), std::invalid_argument);
    EXPECT_THROW(table.add({"", "NAME", "", nothing}), std::invalid_argument);
    EXPECT_THROW(table.add({"look", "YAW PITCH", "", {}}), std::invalid_argument);
    // A rejected form must leave no entry behind, not even its name.
    EXPECT_THAT(table.commands(), IsEmpty());
}

}  // namespace
