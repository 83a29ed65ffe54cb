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
    std::wstring transcript();
};
