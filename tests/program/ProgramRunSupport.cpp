/*
 * Runs the program under test as a child process with its own home, runtime folder and output
 * files, and gathers what it wrote and how it ended. StartProgram puts together the arguments and
 * environment, spawns the child and hands its process id to a Started, which owns it until Wait or
 * Stop has reaped it; an id of -1 means there is nothing to reap. The other helpers prepare the
 * example job before a run, read text and grey pictures after it, or narrow the cores it may use.
 */
#include "ProgramRunSupport.h"
#include "TestPaths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace programtest {
namespace {

// Variables that would give the program a display or the test's folders.
constexpr const char* kProgramRunDroppedVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// The map keeps one value for each name and later steps win: the inherited variables, the dropped
// ones, the folders, then `extra`. An entry of `extra` can therefore replace HOME or bring back a
// dropped variable.
std::vector<std::string> ProgramRunEnvironment(const StartFolders& folders, const std::vector<std::string>& extra)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const char* dropped : kProgramRunDroppedVariables)
        variables.erase(dropped);
    variables["HOME"] = folders.home.string();
    variables["XDG_CONFIG_HOME"] = (folders.home / "config").string();
    variables["XDG_DATA_HOME"] = (folders.home / "data").string();
    variables["XDG_CACHE_HOME"] = (folders.home / "cache").string();
    variables["XDG_RUNTIME_DIR"] = folders.runtime.string();
    for (const std::string& entry : extra) {
        // Entries must have the form NAME=value. Only the first equals sign splits, so
        // FC_DEBUG=1024 is cut at position 8 and a value may hold further equals signs.
        const size_t equals = entry.find('=');
        variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

}  // namespace

// The source is left with -1, or its destructor would kill the child that the new object now owns.
Started::Started(Started&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), out_(std::move(other.out_)), err_(std::move(other.err_))
{
}

// A child nobody waited for is killed here, so a test that returns early leaves no process
// running.
Started::~Started()
{
    if (pid_ > 0)
        Stop();
}

Finished Started::Wait(int seconds)
{
    Finished finished;
    if (pid_ <= 0)
        return finished;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes this return 0 while the child still runs, which leads to the time check
        // and a short sleep.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            break;
        if (done < 0 || std::chrono::steady_clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            // The kill's own status is overwritten, so a run that outlasts its time reports -1.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Once reaped, the id may be given to another process, so it must not be signalled again by
    // Stop or the destructor.
    pid_ = -1;
    // An exit with code 3 gives 3; an end by a signal gives -1.
    finished.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.out = ReadText(out_);
    finished.err = ReadText(err_);
    return finished;
}

void Started::Stop()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    // The killed child stays a zombie until it is waited for.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

Started StartProgram(const std::vector<std::string>& arguments, const StartFolders& folders,
                     const std::filesystem::path& outputStem, const std::vector<std::string>& environment,
                     const std::vector<std::string>& launcher)
{
    std::filesystem::create_directories(folders.home);
    std::filesystem::create_directories(folders.runtime);
    // Sets the mode to exactly 0700, whatever the umask left, as a runtime folder is to be open to
    // its owner only.
    std::filesystem::permissions(folders.runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const std::filesystem::path out = outputStem.string() + ".out";
    const std::filesystem::path err = outputStem.string() + ".err";

    // With a launcher, its first word becomes argv[0] and the program is merely one of its
    // arguments.
    std::vector<std::string> argumentTexts = launcher;
    argumentTexts.push_back(testpaths::ProgramPath());
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    // These pointers lead into argumentTexts, so no text may be added once they are taken, and the
    // list must outlive the spawn. The same holds for `variables` and envp.
    std::vector<char*> argv;
    for (std::string& text : argumentTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = ProgramRunEnvironment(folders, environment);
    std::vector<char*> envp;
    for (std::string& text : variables)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in the order added, so a relative output path is resolved before the change
    // of folder below. The file is created here, but its folder must exist.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folders.working.empty()) {
        std::filesystem::create_directories(folders.working);
        posix_spawn_file_actions_addchdir_np(&actions, folders.working.c_str());
    }
    pid_t pid = -1;
    // posix_spawnp returns an error number and may leave the id unset on failure. With -1, Wait
    // returns at once.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return Started(pid, out, err);
}

// Root passes over file permissions by these capabilities. Taken out of the bounding set, they are
// not regained when the program is executed, so denied access really is denied. Other users need
// no launcher.
std::vector<std::string> PermissionsApplyLauncher()
{
    if (::geteuid() != 0)
        return {};
    return {"setpriv", "--bounding-set", "-dac_override,-dac_read_search,-fowner", "--"};
}

// The copy throws on a file that already exists, so `folder` should be new. The data file is
// written afterwards and replaces one that came with the example.
void CopyExampleUserFolder(const std::filesystem::path& folder, int records)
{
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::copy(testpaths::ExampleDir(), folder, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "Data");
    std::ofstream data(folder / "Data" / "BusinessCards.csv", std::ios::binary);
    data << "NAME,TITLE,EMAIL\r\n";
    for (int record = 1; record <= records; ++record)
        data << "Card Holder " << record << ",Print Production Lead,holder." << record << "@example.com\r\n";
}

// A file that is missing or cannot be opened gives an empty text, not an error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GreyPicture ReadGreyPicture(const std::filesystem::path& path)
{
    const std::string file = ReadText(path);
    std::smatch head;
    // Blanks or # comments may stand between the header's numbers, but just one blank after 255
    // belongs to the header, as the next byte is already a pixel, even if it looks like a blank.
    static const std::regex kHead("^P5(?:\\s|#[^\\n]*\\n)+(\\d+)(?:\\s|#[^\\n]*\\n)+(\\d+)(?:\\s|#[^\\n]*\\n)+255\\s");
    GreyPicture picture;
    if (!std::regex_search(file, head, kHead))
        return picture;
    picture.width = std::stoi(head[1]);
    picture.height = std::stoi(head[2]);
    // A header of P5, 1275 1650 and 255 on three lines is 17 bytes long, so the pixels start at
    // byte 17 and must number 2,103,750, one byte each.
    picture.pixels = file.substr(static_cast<size_t>(head.length(0)));
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return {};
    return picture;
}

// Narrows the calling thread, and a child it spawns inherits the mask, so the object has to live
// until the program has been started.
OneCore::OneCore()
{
    CPU_ZERO(&all_);
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core the thread may use, not core 0, which may be barred: with cores 4 to 7
    // allowed, it is 4.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all_)) {
            CPU_SET(cpu, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);
}

OneCore::~OneCore()
{
    sched_setaffinity(0, sizeof all_, &all_);
}

}  // namespace programtest
