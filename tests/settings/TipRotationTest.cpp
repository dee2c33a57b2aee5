// The tip rotation on a real file: each step reads and writes the file afresh.
#include "settings/TipRotation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "settings/ProfileFile.h"

namespace quorvel {
namespace {

enum class Action { Next, Previous };

struct Step {
    Action action;
    const char* shown;  // the tip's text, or "not found" / "bad"
    const char* counter;
    const char* positionAfter;
};

struct RotationCase {
    const char* why;
    const char* tipOfTheDay;  // the keys of TipoftheDay; nullptr: no such section
    const char* tips;         // the keys of Tips
    std::vector<Step> steps;
};

const std::vector<RotationCase> kCases = {
    {"Maximum 2, three tips: forward past the last, and back",
     "Position=0\nMaximum=2\n",
     "0=zero\n1=one\n2=two\n",
     {{Action::Next, "zero", "Tip 1 of 3", "1"},
      {Action::Next, "one", "Tip 2 of 3", "2"},
      {Action::Next, "two", "Tip 3 of 3", "3"},
      {Action::Next, "zero", "Tip 1 of 3", "1"},
      {Action::Previous, "two", "Tip 3 of 3", "3"},
      {Action::Previous, "one", "Tip 2 of 3", "2"},
      {Action::Next, "two", "Tip 3 of 3", "3"}}},
    {"a gap sends Next back to the first; Previous from the first jumps to Maximum",
     "Position=2\nMaximum=5\n",
     "0=zero\n1=one\n2=two\n4=four\n5=five\n",
     {{Action::Next, "two", "Tip 3 of 6", "3"},
      {Action::Next, "zero", "Tip 1 of 6", "1"},
      {Action::Previous, "five", "Tip 6 of 6", "6"},
      {Action::Previous, "four", "Tip 5 of 6", "5"}}},
    {"keys above Maximum are shown in turn and counted past it",
     "Position=6\nMaximum=4\n",
     "0=zero\n6=six\n7=seven\n",
     {{Action::Next, "six", "Tip 7 of 5", "7"}, {Action::Next, "seven", "Tip 8 of 5", "8"}}},
    {"a negative Position or one without a tip wraps to the first",
     "Position=-3\nMaximum=1\n",
     "0=zero\n1=one\n",
     {{Action::Next, "zero", "Tip 1 of 2", "1"}}},
    {"without Maximum the counter ends in of 2, and Previous wraps by 0",
     "Position=1\n",
     "0=zero\n1=one\n2=two\n",
     {{Action::Previous, "zero", "Tip 1 of 2", "1"},
      {Action::Previous, "zero", "Tip 1 of 2", "1"}}},
    {"from Position 0 without Maximum Previous stores -1, which wraps to the first",
     "Position=0\n",
     "0=zero\n",
     {{Action::Previous, "zero", "Tip 1 of 2", "1"}}},
    {"a tip reading XXXX counts as missing",
     "Position=1\nMaximum=1\n",
     "0=zero\n1=XXXX\n",
     {{Action::Next, "zero", "Tip 1 of 2", "1"}, {Action::Next, "zero", "Tip 1 of 2", "1"}}},
    {"XXXX at the stored position and at the first: bad, and Position 0 stays",
     "Position=1\nMaximum=1\n",
     "0=XXXX\n1=XXXX\n",
     {{Action::Next, "bad", "", "0"}, {Action::Previous, "bad", "", "0"}}},
    {"only lower-case xxxx is a tip",
     "Position=0\nMaximum=0\n",
     "0=xxxx\n",
     {{Action::Next, "xxxx", "Tip 1 of 1", "1"}}},
    {"no section TipoftheDay: nothing is written",
     nullptr,
     "0=zero\n",
     {{Action::Next, "not found", "", "<none>"}, {Action::Previous, "not found", "", "<none>"}}},
    {"a section without keys is no section",
     "; installed later\n",
     "0=zero\n",
     {{Action::Next, "not found", "", "<none>"}}},
    {"the largest Position does not overflow",
     "Position=2147483647\nMaximum=2147483647\n",
     "0=zero\n2147483647=last\n",
     {{Action::Next, "last", "Tip 2147483648 of 2147483648", "2147483648"},
      {Action::Next, "zero", "Tip 1 of 2147483648", "1"}}},
};

std::string Describe(const TipStep& step) {
    if (const auto* tip = std::get_if<TipShown>(&step)) {
        return tip->text.toStdString();
    }
    return std::get<TipProblem>(step) == TipProblem::Bad ? "bad" : "not found";
}

TEST(TipRotationTest, StepsThroughTheTipsAsStored) {
    for (const RotationCase& c : kCases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        ProfileFile file(dir.filePath("quorveltips.ini"));
        {
            QFile f(file.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            if (c.tipOfTheDay != nullptr) {
                f.write(QByteArray("[TipoftheDay]\n") + c.tipOfTheDay);
            }
            f.write(QByteArray("[Tips]\n") + c.tips);
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const TipStep step =
                s.action == Action::Next ? ShowNextTip(file) : ShowPreviousTip(file);
            EXPECT_EQ(Describe(step), s.shown);
            if (const auto* tip = std::get_if<TipShown>(&step)) {
                EXPECT_EQ(tip->counter.toStdString(), s.counter);
            }
            EXPECT_EQ(file.readString(u"TipoftheDay", u"Position", "<none>").toStdString(),
                      s.positionAfter);
        }
    }
}

// Nothing is held between steps: a file changed in between is what the next step sees.
TEST(TipRotationTest, EachStepReadsTheFileAnew) {
    QTemporaryDir dir;
    ProfileFile file(dir.filePath("quorveltips.ini"));
    file.writeString(u"TipoftheDay", u"Position", "0");
    file.writeString(u"TipoftheDay", u"Maximum", "1");
    file.writeString(u"Tips", u"0", "zero");
    file.writeString(u"Tips", u"1", "one");
    EXPECT_EQ(Describe(ShowNextTip(file)), "zero");
    file.writeString(u"Tips", u"1", "changed meanwhile");
    EXPECT_EQ(Describe(ShowNextTip(file)), "changed meanwhile");
}

}  // namespace
}  // namespace quorvel
