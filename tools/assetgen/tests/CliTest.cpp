// Runs the real assetgen as the build does: its exit code is what stops a build on a bad recipe.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the command line program as a separate process, from recipe text to the file it leaves
// behind. The fixture gives each test an empty folder; a test puts a recipe there, runs the
// program through a shell, then looks at the exit code, the printed text and the output path. Code
// and text come back together, so a failed check can show what the program said.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

class AssetGenCli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("assetgen-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }

    static Outcome Generate(const fs::path& recipe, const fs::path& out) {
        // popen hands back only standard output, so 2>&1 is needed to catch the errors, which go
        // to standard error. The single quotes keep a path with spaces in one argument.
        const std::string command =
            std::string("'") + ASSETGEN_EXE + "' '" + recipe.string() + "' '" + out.string() + "' 2>&1";
        Outcome run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 512> buffer{};
        size_t got;
        while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            run.output.append(buffer.data(), got);
        const int status = pclose(pipe);
        // pclose gives a wait status, not the exit code itself; a run ended by a signal has no
        // exit code and is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path dir_;
};

TEST_F(AssetGenCli, WritesTheWavIntoNewFolders) {
    const fs::path recipe = Write("beep.json", R"({
        // comments are allowed in recipes
        "duration": 0.25, "layers": [{"wave": "sine", "freq": 880, "release": 0.05}]})");
    const fs::path out = dir_ / "Saund" / "UI" / "beep.wav";
    const Outcome run = Generate(recipe, out);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(out));
    // 0.25 s at 44100 Hz is 11025 samples of 2 bytes each, after a 44-byte header.
    EXPECT_EQ(fs::file_size(out), 44u + 2 * 11025);
    std::ifstream in(out, std::ios::binary);
    std::string riff(4, '\0');
    in.read(riff.data(), 4);
    EXPECT_EQ(riff, "RIFF");
    EXPECT_FALSE(fs::exists(dir_ / "Saund" / "UI" / "beep.wav.tmp"));
}

TEST_F(AssetGenCli, BadRecipeFailsNamingFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": "high"}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440},])", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        const fs::path recipe = Write("bad.json", c.text);
        const fs::path out = dir_ / "bad.wav";
        const Outcome run = Generate(recipe, out);
        EXPECT_NE(run.exitCode, 0) << c.text;
        // The path is printed as it was given, so the full path can be searched for.
        EXPECT_NE(run.output.find(recipe.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out)) << c.text;
    }
}

TEST_F(AssetGenCli, MissingRecipeFails) {
    const Outcome run = Generate(dir_ / "absent.json", dir_ / "absent.wav");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("absent.json"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "absent.wav"));
}

}  // namespace
