#pragma once
// base started in the test process over an installation root of the test's own (its Sys\LayerConfig.ini
// written by the test), with one fresh drawing and clean command input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "sys/CString.h"
#include "sys/Utf8.h"

// Texts in failure messages.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << hostsys::toUtf8(text.GetString()) << '"'; }

class BaseSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Sys\LayerConfig.ini of the test's root (UTF-8 with a mark).
    void WriteLayerConfig(const std::string& text);
    // Runs the lines as a script; answers whether it ran to its end.
    bool Run(const std::vector<std::wstring>& lines);
    std::wstring Transcript();

    std::filesystem::path m_root;
};

// A line in model space of the working drawing, on the current layer.
AcDbObjectId AddLine(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr);
// A new layer of the working drawing.
AcDbObjectId AddLayer(const wchar_t* name, bool off = false, bool frozen = false, bool locked = false);
