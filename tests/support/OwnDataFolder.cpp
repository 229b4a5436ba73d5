#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

// The main scene opens the player's store when it starts. Every test gets a data folder of its
// own (through XDG_DATA_HOME, which the program follows), so no test reads what another wrote
// nor touches the files of whoever runs the suite.
namespace {

class OwnDataFolder : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dizor-test-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        if (folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        folder.clear();
    }

private:
    std::filesystem::path folder;
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnDataFolder);
    return true;
}();

}  // namespace
