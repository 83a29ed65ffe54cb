/*
 * Runs the tests with the end-of-test listener installed; exits 1 when a test or such a check
 * fails.
 */
#include <gtest/gtest.h>

#include <clocale>

namespace suite {
void InstallListener();
bool EndOfTestChecksFailed();
}  // namespace suite

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    suite::InstallListener();
    int rc = RUN_ALL_TESTS();
    return rc != 0 || suite::EndOfTestChecksFailed() ? 1 : 0;
}
