#pragma once

// A helper process for the kill tests: started with its arguments, it says "ready" on its
// standard output once it has started up and "done" when its work is done, and the test kills
// it with SIGKILL after a delay of its choosing, or lets it finish.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvel::testing {

class ReadyChild {
public:
    enum class End { Finished, Killed, Failed };

    // Starts the program and waits for its "ready" line.
    explicit ReadyChild(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::vector<char*> argv;
        for (std::string& a : arguments_) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (error != 0) {
            ::close(pipe[0]);
            throw std::runtime_error("cannot start " + arguments_[0]);
        }
        output_ = pipe[0];
        if (const std::string line = nextLine(); line != "ready") {
            throw std::runtime_error(arguments_[0] + " did not start: " + line);
        }
    }

    ~ReadyChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }

    // The next line the process writes; empty when it ends first.
    std::string nextLine() {
        std::string line;
        char c;
        while (::read(output_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    ReadyChild(const ReadyChild&) = delete;
    ReadyChild& operator=(const ReadyChild&) = delete;

    // SIGKILL after the delay, unless the process has ended by then.
    End killAfter(std::chrono::microseconds delay) {
        std::this_thread::sleep_for(delay);
        ::kill(pid_, SIGKILL);
        return reap();
    }

    // Lets the process end by itself.
    End finish() { return reap(); }

private:
    std::vector<std::string> arguments_;
    pid_t pid_ = -1;
    int output_ = -1;

    End reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return End::Killed;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::Finished : End::Failed;
    }
};

// Whether the folder's file system makes unnamed files (O_TMPFILE), which QSaveFile writes and
// only then links into the folder; without them it writes a named temporary file from the
// start, and a kill while writing leaves that file, partly written.
inline bool MakesUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace quorvel::testing
