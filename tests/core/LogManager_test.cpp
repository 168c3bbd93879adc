/*
 * Checks that the log groups messages by file and that FillLogList turns the groups into list
 * rows. Each test adds messages to the one shared LogManager, then reads back either its file
 * groups or the rows of a list control.
 */
#include "core/LogManager.h"

#include "engine/gui/VListControl.h"
#include "gui/LogList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LogManagerTest : public ::testing::Test
{
protected:
    // The log outlives a test, so it is emptied on both sides; leftover messages would shift the
    // file indices and counts.
    void SetUp() override { LogManager::Instance().Clear(); }
    void TearDown() override { LogManager::Instance().Clear(); }
    LogManager& log = LogManager::Instance();
};

TEST_F(LogManagerTest, GroupsByFileIgnoringCase)
{
    log.Add(3, "maps\\A.txt", "first");
    log.Add(0, "other.txt", "second");
    // Differs from the first path only in case, so it joins group 0, which keeps the first
    // spelling.
    log.Add(5, "MAPS\\a.TXT", "third");
    ASSERT_EQ(log.GetFileCount(), 2);
    EXPECT_STREQ(log.GetFile(0).file.GetBuffer(), "maps\\A.txt");
    EXPECT_EQ(log.GetFile(0).messages.GetCount(), 2);
    EXPECT_EQ(log.GetFile(0).messages[1].line, 5);
    log.Clear();
    EXPECT_EQ(log.GetFileCount(), 0);
}

TEST_F(LogManagerTest, FillListsFilesThenTheirMessagesScaledDown)
{
    log.Add(12, "a.txt", "Syntax error.");
    log.Add(0, "a.txt", "File does not exist.");
    log.Add(1, "b.txt", "x");
    log.Add(2, "c.txt", "y");
    VListControl list;
    list.GetItemTemplate().SetFontScaling(2.0f);
    FillLogList(list, log);
    const char* expected[] = {"a.txt", " - Line 12 : Syntax error.", " - File does not exist.",
                              "b.txt", " - Line 1 : x", "c.txt", " - Line 2 : y"};
    // Three file rows plus four message rows.
    ASSERT_EQ(list.GetItemCount(), 7);
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(list.GetItem(i)->GetText(), expected[i]);
        const bool isMessage = expected[i][0] == ' ';
        for (int s = 0; s < VWS_STATE_COUNT; ++s)
            EXPECT_FLOAT_EQ(list.GetItem(i)->GetTextStates().GetState(static_cast<VWindowState>(s)).fontScaling,
                            isMessage ? 1.7f : 2.0f);
    }
}

TEST_F(LogManagerTest, EmptyLogAddsNothingAndLongTextsAreCut)
{
    VListControl list;
    FillLogList(list, log);
    EXPECT_EQ(list.GetItemCount(), 0);

    const std::string longText(300, 'm');
    log.Add(7, "f.txt", longText.c_str());
    EXPECT_EQ(log.GetFile(0).messages[0].text.GetLength(), 255);
    FillLogList(list, log);
    EXPECT_EQ(std::string(list.GetItem(1)->GetText()).size(), 255u);
}

}  // namespace
