// replay_input_test.cpp: brellwin-replay, the real program, answers every malformed script with one line and exit code 2,
// and output it cannot write with one line and exit code 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "brellwin-robust-" + std::to_string(getpid()) + "-" + name;
}

// Runs the program with these arguments and this standard input; its
// standard output goes to a file read back, or to the device given.
Outcome RunReplay(std::vector<std::string> args, const std::string& input = {}, const std::string& outDevice = {})
{
    const std::string in = TempPath("stdin"), err = TempPath("stderr");
    const std::string out = outDevice.empty() ? TempPath("stdout") : outDevice;
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), outDevice.empty() ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), BRELLWIN_REPLAY_PATH);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome o;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&files);
    o.err = Slurp(err);
    for (const auto& p : {in, err})
        std::remove(p.c_str());
    if (outDevice.empty()) {
        o.out = Slurp(out);
        std::remove(out.c_str());
    }
    return o;
}

Outcome RunScript(const std::string& script)
{
    const std::string path = TempPath("script");
    std::ofstream(path, std::ios::binary) << script;
    Outcome o = RunReplay({path});
    std::remove(path.c_str());
    return o;
}

// One line on standard error, of printable text, starting with this, the
// exit code, and nothing on standard output.
void ExpectRefusal(const Outcome& o, const std::string& start, int exitCode = 2)
{
    EXPECT_EQ(o.exitCode, exitCode) << o.err;
    EXPECT_EQ(o.out, "");
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
    EXPECT_EQ(o.err.rfind(start, 0), 0u) << o.err;
    for (const char c : o.err.substr(0, o.err.size() - 1))
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "unprintable byte " << int(static_cast<unsigned char>(c)) << " in " << o.err;
}

std::string Junk(std::size_t n, unsigned seed)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += static_cast<char>(seed >> 16);
    }
    return s;
}

TEST(ReplayInput, MalformedScriptsAreRefusedWithTheirLineAndExitCode2)
{
    // Whatever a script holds, a bad one runs nothing: the program names the
    // first bad line on one line of standard error and exits with code 2.
    const std::string megabyte(1 << 20, '7');
    struct Case {
        const char* what;
        std::string script;
        std::string start;
    };
    const Case cases[] = {
        {"an empty file", "", "brellwin-replay: "},
        {"only comments and blank lines", "# nothing\n\n   \n\t\n", "brellwin-replay: "},
        {"an unknown word", "create\njump 3\n", "brellwin-replay: line 2: "},
        {"a word in capitals", "CREATE\n", "brellwin-replay: line 1: "},
        {"a missing number", "create\nmouse 5\n", "brellwin-replay: line 2: "},
        {"an extra number", "create\ntick 1 2\n", "brellwin-replay: line 2: "},
        {"a number for a word that takes none", "create\nnew 1\n", "brellwin-replay: line 2: "},
        {"a client width beyond 32767", "client 32768 200\ncreate\n", "brellwin-replay: line 1: "},
        {"a negative client height", "client 200 -1\ncreate\n", "brellwin-replay: line 1: "},
        {"a pointer below -32768", "create\nmouse -32769 0\n", "brellwin-replay: line 2: "},
        {"a negative tick count", "create\ntick -1\n", "brellwin-replay: line 2: "},
        {"too many ticks", "create\ntick 1000001\n", "brellwin-replay: line 2: "},
        {"a number of thirty digits", "create\ntick 123456789012345678901234567890\n", "brellwin-replay: line 2: "},
        {"a number with a plus sign", "create\nmouse +5 5\n", "brellwin-replay: line 2: "},
        {"a number in hex", "create\nmouse 0x10 5\n", "brellwin-replay: line 2: "},
        {"a number with an exponent", "create\nmouse 1e3 5\n", "brellwin-replay: line 2: "},
        {"a lone minus", "create\nmouse - 5\n", "brellwin-replay: line 2: "},
        {"a speed that is no item", "create\nspeed 5\n", "brellwin-replay: line 2: "},
        {"a flock size that is no item", "create\nsheep 256\n", "brellwin-replay: line 2: "},
        {"a time that is no item", "create\ntime 2300\n", "brellwin-replay: line 2: "},
        {"a command before create", "client 300 300\ntick\ncreate\n", "brellwin-replay: line 2: "},
        {"create twice", "create\ntick\ncreate\n", "brellwin-replay: line 3: "},
        {"a NUL inside a word", std::string("create\ncre\0ate\n", 14), "brellwin-replay: line 2: "},
        {"binary junk", "create\n" + Junk(4096, 1), "brellwin-replay: line 2: "},
        {"binary junk without newlines", Junk(300, 7) + "\n", "brellwin-replay: line 1: "},
        {"a line of a megabyte", "create\ntick " + megabyte + "\n", "brellwin-replay: line 2: "},
        {"a megabyte of blanks", "create\n" + std::string(1 << 20, ' ') + "\n", "brellwin-replay: line 2: "},
        {"a bad line after many good ones",
         "create\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 20000; ++i)
                     s += "tick 0\n";
                 return s;
             }() +
             "tick x\n",
         "brellwin-replay: line 20002: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusal(RunScript(c.script), c.start);
    }
    // The same from standard input.
    ExpectRefusal(RunReplay({}, "create\ntick 1 2 3\n"), "brellwin-replay: line 2: ");
    ExpectRefusal(RunReplay({"-"}, Junk(2000, 3)), "brellwin-replay: line ");
}

TEST(ReplayInput, BadArgumentsAreRefusedWithExitCode2)
{
    // The program's own arguments are checked like a script: one line, code 2.
    const std::string dir = ::testing::TempDir();
    const std::vector<std::vector<std::string>> cases = {
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed=18446744073709551616"},
        {"--seed="},
        {"--frobnicate"},
        {"/nonexistent/brellwin/script"},
        {"a", "b"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        ExpectRefusal(RunReplay(args, "create\n"), "brellwin-replay: ");
    }
    // A script that opens but cannot be read is a read error, not an empty script.
    ExpectRefusal(RunReplay({dir}), "brellwin-replay: cannot read " + dir);
}

TEST(ReplayOutput, OutputThatCannotBeWrittenIsAnErrorWithExitCode1)
{
    // A full disk must not pass for a played script: one line on standard
    // error and exit code 1, whether the transcript fails at its end, half
    // way through, or is only the usage.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this machine";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
    };
    const Case cases[] = {
        {"a short transcript, written at the end", {}, "create\ntick 2\n"},
        {"a long transcript, written as it goes", {}, "create\ntick 3000\ndump\n"},
        {"the usage", {"--help"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusal(RunReplay(c.args, c.script, "/dev/full"),
                      "brellwin-replay: cannot write to standard output: No space left on device", 1);
    }
}

TEST(ReplayInput, AGoodScriptWithUntidyLinesStillPlays)
{
    // The refusals above are not the program refusing everything: carriage
    // returns, tabs, blanks and comments of any bytes around good commands play.
    const Outcome o = RunScript("# \xff\xfe junk in a comment\r\n\tcreate  \r\n  tick\t3\n\nmouse -32768 32767\r\ndump");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("> tick 3\n"), std::string::npos);
    EXPECT_NE(o.out.find("state SheepCount=30 TicksLeft=2296 "), std::string::npos);
}

} // namespace
