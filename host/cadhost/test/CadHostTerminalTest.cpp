// cadhost at a terminal, as a new user meets it: run on a pseudo-terminal, typed at line by line.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace {

// Owns one cadhost child process on a pseudo-terminal and the master side used to talk to it. A
// test types a line, waits for the text it causes, and ends with finish(); the destructor cleans
// up when an assertion leaves the test earlier.
class Terminal {
public:
    explicit Terminal(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {(suite::InstallRoot() / "bin" / "cadhost").string(), "--root",
                                         suite::InstallRoot().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        m_pid = forkpty(&m_fd, nullptr, nullptr, nullptr);
        // Only the child runs this branch, and it must end in execv or _exit: returning would run
        // the rest of the test a second time in the child.
        if (m_pid == 0) {
            termios t;
            tcgetattr(STDIN_FILENO, &t);
            t.c_lflag &= ~ECHO;  // what the test types is not printed back
            tcsetattr(STDIN_FILENO, TCSANOW, &t);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
    }
    ~Terminal()
    {
        // Closing the master hangs up the terminal, which lets a child still reading its input
        // end; waiting first could block for good.
        if (m_fd >= 0) ::close(m_fd);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }

    // Reads what cadhost prints until `want` has appeared after `from` (false when it ends first).
    bool waitFor(const std::string& want)
    {
        // The search runs over the collected text, not one read, so a string split between two
        // reads is still found. At 100 ms a poll, about 600 silent rounds give up after a minute.
        for (int rounds = 0; out.find(want, m_from) == std::string::npos; ++rounds) {
            pollfd p{m_fd, POLLIN, 0};
            if (rounds > 600 || poll(&p, 1, 100) < 0) return false;
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            out.append(buffer, (size_t)n);
        }
        // Moving past the match makes the next call need new output; an earlier prompt with the
        // same text cannot satisfy it.
        m_from = out.find(want, m_from) + want.size();
        return true;
    }
    void type(const std::string& line)
    {
        const std::string text = line + "\n";
        EXPECT_EQ((ssize_t)text.size(), write(m_fd, text.data(), text.size()));
    }
    // Ends the input (Ctrl-D) and answers cadhost's exit status.
    int finish()
    {
        type("\x04");
        // This text is not expected in the output, so the loop just drains it until cadhost closes
        // the terminal or the wait runs out.
        while (waitFor("\x01never")) {
        }
        int status = 0;
        waitpid(m_pid, &status, 0);
        // Marks the child as reaped, so that the destructor does not wait for it again.
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out;

private:
    int m_fd = -1;
    pid_t m_pid = -1;
    size_t m_from = 0;
};

TEST(CadHostTerminal, ShowsAnOpenDialogAndAMessageBoxAndFinishesTheProgressLine)
{
    Terminal t({"--load", "edtestplugin"});
    t.type("K37_ASK");
    ASSERT_TRUE(t.waitFor("<dialog cancel>")) << t.out;
    for (const char* shown : {"对话框 9001 \"测试参数\":", "1001 编辑框 \"宽度:\": \"7.5\"", "1002 复选框 \"记住\": 选中",
                              "1003 组合框: (共 2 项: 一块板 | 两块板)", "1 按钮 \"确定\"",
                              "<dialog set 编号 文本>", "<dialog check 编号 1|0>", "<dialog click 编号>"})
        EXPECT_NE(std::string::npos, t.out.find(shown)) << shown << "\n" << t.out;
    t.type("<dialog set 1001 9>");
    t.type("<dialog show>");
    ASSERT_TRUE(t.waitFor("1001 编辑框 \"宽度:\": \"9\"")) << t.out;
    t.type("<dialog ok>");
    ASSERT_TRUE(t.waitFor("按钮: 是 <dialog answer 6> 否 <dialog answer 7>")) << t.out;
    EXPECT_NE(std::string::npos, t.out.find("ASK 1 9")) << t.out;
    // The terminal turns a newline into "\r\n", so this match shows that 50% and 100% stand on
    // lines of their own.
    EXPECT_NE(std::string::npos, t.out.find("正在处理倒角 50%\r\n正在处理倒角 100%")) << t.out;
    EXPECT_NE(std::string::npos, t.out.find("消息框 \"测试\": 继续吗?")) << t.out;
    t.type("<dialog answer 7>");
    ASSERT_TRUE(t.waitFor("ANSWER 7")) << t.out;
    EXPECT_EQ(0, t.finish()) << t.out;
}

}  // namespace
