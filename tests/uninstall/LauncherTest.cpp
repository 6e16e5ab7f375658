/*
 * Tests the uninstall launcher. SplitCommand and ReadRegisteredValue are checked directly, and the
 * Launcher fixture copies the built Uninstall program into a temporary folder, writes a
 * registration.ini there, runs it with no display and checks its exit status and error output.
 * Recorder scripts act as the registered program and block until the test writes "go", so a
 * launcher that waited for its child would never end. Their "ran" file shows which arguments
 * arrived.
 */
#include "platform/Files.h"
#include "support/TempDir.h"
#include "uninstall/Registration.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string kKey = uninstall::kUninstallKey;

// The cases show the split happens at the first space only, with no quoting. A path containing a
// blank is cut inside it, a second space stays at the front of the parameters, and a leading space
// gives an empty program.
TEST(SplitCommand, CutsAtTheFirstBlank) {
    const struct {
        const char* command;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"/opt/w/remove /opt/w/files list", "/opt/w/remove", "/opt/w/files list"},
        {"/opt/my tool/remove x", "/opt/my", "tool/remove x"},
        {"/opt/w/remove", "/opt/w/remove", ""},
        {"/opt/w/remove  two", "/opt/w/remove", " two"},
        {" /opt/w/remove", "", "/opt/w/remove"},
        {"", "", ""},
    };
    // Each command is streamed after its expectations so that a failure names the case.
    for (const auto& c : cases) {
        const uninstall::Command split = uninstall::SplitCommand(c.command);
        EXPECT_EQ(split.program, c.program) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
    }
}

TEST(ReadRegisteredValue, FindsTheValueOfTheExactKey) {
    TempDir dir;
    // The file mixes CRLF endings, a comment line and a foreign section ahead of the key's
    // section; the expected value keeps its inner '=' and its trailing blank.
    const std::string path = dir.Write(
        "registration.ini", "; written by the install step\r\n[\\Other]\r\n"
                            "UninstallString=/other\r\n[" +
                                kKey + "]\r\nDisplayName=W\r\nUninstallString=/a b=c \r\n");
    const std::string lower = dir.Write("lower.ini", "[" + kKey + "]\nuninstallstring=/x\n");
    const std::string other = dir.Write("other.ini", "[\\Other]\nUninstallString=/x\n");
    const std::string prefix = dir.Write("prefix.ini", "[" + kKey + "x]\nUninstallString=/x\n");

    EXPECT_EQ(uninstall::ReadRegisteredValue(path, kKey, "UninstallString"), "/a b=c ");
    // An absent value inside the right section gives "", not nullopt, and value names match
    // case-sensitively, so "uninstallstring" is also just absent.
    EXPECT_EQ(uninstall::ReadRegisteredValue(path, kKey, "Missing"), "");
    EXPECT_EQ(uninstall::ReadRegisteredValue(lower, kKey, "UninstallString"), "");
    // A missing section, a section whose name only starts with the key, and a file that does not
    // exist all give nullopt.
    EXPECT_EQ(uninstall::ReadRegisteredValue(other, kKey, "UninstallString"), std::nullopt);
    EXPECT_EQ(uninstall::ReadRegisteredValue(prefix, kKey, "UninstallString"), std::nullopt);
    EXPECT_EQ(uninstall::ReadRegisteredValue(dir.Path() + "none.ini", kKey, "UninstallString"),
              std::nullopt);
    const std::string huge = dir.Write("huge.ini", "[" + kKey + "]\nUninstallString=/x\n");
    // 100 << 30 bytes is 100 GiB, a sparse size far too large to read whole. Together with the
    // FIFO, which has no writer, both must come back as nullopt rather than being read.
    fs::resize_file(huge, std::uintmax_t{100} << 30);
    const std::string fifo = dir.Path() + "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& unreadable : {huge, fifo}) {
        EXPECT_EQ(uninstall::ReadRegisteredValue(unreadable, kKey, "UninstallString"), std::nullopt)
            << unreadable;
    }
}

// The launcher program copied into a temporary folder, where it looks for its registration.
class Launcher : public testing::Test {
  protected:
    void SetUp() override {
        // WOBBLE_BIN_DIR must name the folder holding the built Uninstall program; copy_file
        // throws if the copy cannot be made, which fails the test.
        fs::copy_file(std::string(std::getenv("WOBBLE_BIN_DIR")) + "/Uninstall",
                      dir.Path() + "Uninstall");
    }

    void Register(const std::string& command) const {
        // Writes only the key's section, with CRLF endings, and replaces any earlier
        // registration.ini in the folder.
        dir.Write("registration.ini", "[" + kKey + "]\r\nUninstallString=" + command + "\r\n");
    }

    // A program at relativePath that waits for the file "go", then writes its arguments, one a
    // line after their count, to the file "ran".
    std::string WriteRecorder(const std::string& relativePath) const {
        // The script first changes into the temporary folder so that "go" and "ran" are relative
        // to it. It writes ran.tmp and then renames it, so "ran" appears complete at once and
        // Recorded never reads half a file. The first line printed is $#, the argument count.
        const std::string path = dir.Write(
            relativePath, "#!/bin/sh\ncd \"" + dir.Path() +
                              "\" || exit 1\nwhile [ ! -e go ]; do sleep 0.05; done\n"
                              "printf '%s\\n' \"$#\" \"$@\" > ran.tmp && mv ran.tmp ran\n");
        // owner_all gives the owner read, write and execute, which makes the script runnable.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // Runs the launcher without a display; returns its exit status and keeps its error output.
    int Run() {
        // DISPLAY and WAYLAND_DISPLAY are removed from the launcher's environment, so it has no
        // graphical session, and its standard error goes to stderr.txt inside the folder.
        const int status = std::system(("cd '" + dir.Path() +
                                        "' && env -u DISPLAY -u WAYLAND_DISPLAY ./Uninstall "
                                        "2> stderr.txt")
                                           .c_str());
        platform::ReadWholeFile(dir.Path() + "stderr.txt", errors);
        // std::system returns a wait status, and WEXITSTATUS takes the exit code out of it, for
        // example 1 for the reported failures.
        return WEXITSTATUS(status);
    }

    // Lets a started recorder go on and returns what it wrote, or "" when nothing wrote it.
    std::string Recorded() const {
        // Releases the waiting recorder, then polls for "ran" every 50 ms up to 100 times, which
        // is about five seconds.
        dir.Write("go", "");
        std::string text;
        for (int i = 0; i < 100 && !platform::ReadWholeFile(dir.Path() + "ran", text); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }

    TempDir dir;
    std::string errors;
};

TEST_F(Launcher, MissingRegistrationShowsTheMessage) {
    // The no-file case must run first, because the file written in the second pass stays in the
    // folder. Both cases expect exit 1 and the same message.
    for (const bool withFile : {false, true}) {
        if (withFile) {
            dir.Write("registration.ini", "[\\Software\\Other]\nUninstallString=/bin/true\n");
        }
        EXPECT_EQ(Run(), 1) << withFile;
        EXPECT_EQ(errors,
                  "Wobblewick Uninstall Launcher: Fichier de désinstallation introuvable.\n");
    }
}

TEST_F(Launcher, StartsTheCommandAndEndsWithoutWaiting) {
    const std::string program = WriteRecorder("bin/remove");
    // The parameters hold a semicolon, $HOME and a star. The recorded count of 1 and the verbatim
    // text show they reach the program as one argument, with no shell splitting or expansion.
    Register(program + " " + dir.Path() + "files list; $HOME *");
    // The recorder waits for "go", which the test writes only after the launcher has ended.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(Recorded(), "1\n" + dir.Path() + "files list; $HOME *\n");
}

TEST_F(Launcher, CommandWithoutBlankStartsWithoutArguments) {
    // With no blank, the whole registered string is the program and it receives zero arguments.
    Register(WriteRecorder("remove"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Recorded(), "0\n");
}

// A registered program that cannot be started is said, and the launcher fails; a path with a
// blank is cut there, so "<dir>my" is what it tries to start.
TEST_F(Launcher, AProgramThatCannotStartIsReported) {
    // This recorder exists, but because the command is cut at the first blank, the launcher looks
    // for "<dir>my", which does not exist.
    WriteRecorder("my tool/remove");
    const std::string notRunnable = dir.Write("plain", "#!/bin/sh\ntouch ran\n");
    const std::string empty = dir.Write("empty", "");
    fs::permissions(empty, fs::perms::owner_all);
    fs::create_directory(dir.Path() + "folder");
    // Each pair is a registered command and the program name the message must quote: a cut path, a
    // missing file, an empty command, a directory, a script without execute permission, and an
    // executable empty file.
    const std::pair<std::string, std::string> cases[] = {
        {dir.Path() + "my tool/remove x", dir.Path() + "my"},
        {dir.Path() + "missing", dir.Path() + "missing"},
        {"", ""},
        {dir.Path() + "folder", dir.Path() + "folder"},
        {notRunnable + " x", notRunnable},
        {empty, empty},
    };
    for (const auto& [command, program] : cases) {
        Register(command);
        EXPECT_EQ(Run(), 1) << command;
        EXPECT_EQ(errors, "Wobblewick Uninstall Launcher: Impossible de lancer le programme de "
                          "désinstallation « " +
                              program + " ».\n")
            << command;
    }
    // "go" is written afterwards and 300 ms are allowed. No "ran" file shows that neither the
    // recorder nor "plain", which would touch it, was ever started.
    dir.Write("go", "");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(dir.Path() + "ran"));
}

} // namespace
