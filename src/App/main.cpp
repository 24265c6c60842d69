/*
 * Turns the command line into an exit code: 2 with the usage on stderr for bad options, 0 after
 * help, otherwise what Run answers.
 */
#include <cstdio>

#include "App/Options.h"
#include "App/Runner.h"

int main(int argc, char** argv) {
    App::ParseResult parsed = App::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "salon: %s\n%s", parsed.error.c_str(), App::UsageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::UsageText(), stdout);
        return 0;
    }
    return App::Run(parsed.options, argv[0]);
}
