#pragma once
// A clean editor for each test: no input, an empty transcript, no failure, default variables and
// one new drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

class EdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Feeds the lines and runs them as a script; answers whether it ran to its end.
    bool run(const std::vector<std::wstring>& lines);
    // The same, recording the editor's and the working drawing's notifications in the order they arrive,
    // as "start MOVE", "modified LINE" (only entities' changes among the drawing's).
    bool runRecording(const std::vector<std::wstring>& lines, std::vector<std::wstring>& events);
    std::wstring transcript();
};
