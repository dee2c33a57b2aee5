#pragma once

// Runs quorvel-encode as a user does: a process with arguments, standard input and an exit
// status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorvel::testing {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs the encoder with the given arguments, feeding `input` on standard input. Standard error
// is collected, or goes to `errorTo` when one is given (a terminal, for instance);
// `environment` ("NAME=value ...") is set for the run.
inline Outcome Encode(const std::string& args, const std::string& input = {},
                      const std::string& errorTo = {}, const std::string& environment = {}) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const auto in = dir / ("qe-in-" + tag);
    const auto err = dir / ("qe-err-" + tag);
    std::ofstream(in, std::ios::binary) << input;

    const std::string cmd = environment + (environment.empty() ? "" : " ") +
                            std::string(QUORVEL_ENCODE) + " " + args + " <" + in.string() + " 2>" +
                            (errorTo.empty() ? err.string() : errorTo);
    Outcome run;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
        run.out.append(buf, n);
    }
    const int raw = ::pclose(p);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(err, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(e), {});
    std::filesystem::remove(in);
    std::filesystem::remove(err);
    return run;
}

}  // namespace quorvel::testing
