#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Tells the launcher that the program has come this far (wine-run.in).
    if (const char* mark = std::getenv("SONABAR_STARTED_MARK"); mark && *mark)
        if (FILE* f = std::fopen(mark, "w"))
            std::fclose(f);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
