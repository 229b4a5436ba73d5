#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene/Random.h"

// Every test starts the game's random numbers from one known seed, whatever ran before it in the
// same process, and a failing test names the seed. DIZOR_TEST_SEED=N runs with another one.
namespace {

uint32_t SeedFromEnvironment() {
    const char* text = std::getenv("DIZOR_TEST_SEED");
    if (!text || !*text) return 20261222u;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0') {
        std::fprintf(stderr, "DIZOR_TEST_SEED must be a whole number, not \"%s\"\n", text);
        std::exit(2);
    }
    return static_cast<uint32_t>(value);
}

class SeedEveryTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { Random::InitState(seed); }
    void OnTestEnd(const testing::TestInfo& test) override {
        if (!test.result()->Failed()) return;
        std::printf("%s.%s ran with random seed %u (DIZOR_TEST_SEED=%u to run it again so)\n",
                    test.test_suite_name(), test.name(), seed, seed);
    }

private:
    const uint32_t seed = SeedFromEnvironment();
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SeedEveryTest);
    return true;
}();

}  // namespace
