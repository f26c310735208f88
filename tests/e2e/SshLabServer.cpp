// The lab's SSH server: keys, account and configuration in a temporary folder, sshd in namespaces of its own.
#include "SshLabServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace meridante::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kServer = "/usr/sbin/sshd";
constexpr const char* kClient = "/usr/bin/ssh";
constexpr const char* kKeyMaker = "/usr/bin/ssh-keygen";
// Debian's "nogroup": the student needs no group of its own.
constexpr gid_t kNoGroup = 65534;
// How often a server is started again on another port when the one picked was taken meanwhile.
constexpr int kPortTries = 5;

// Runs a program to its end, its output dropped; true when it exited with status 0.
bool runQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string linkTarget(const std::string& path) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(path, error);
  return error ? std::string() : target.string();
}

// A loopback port that nothing listens on now. The server is told it afterwards; when another
// program takes it meanwhile, the server cannot listen and is started again on another.
int unusedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool found = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(probe);
  if (!found) throw std::runtime_error("no loopback port for the SSH server");
  return ntohs(address.sin_port);
}

// Whether an SSH server answers on the loopback port: it greets with its version first.
bool answersOn(int port) {
  const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  bool greeted = false;
  if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    pollfd in{connection, POLLIN, 0};
    char greeting[8] = {};
    greeted = ::poll(&in, 1, static_cast<int>(kPatience.count())) > 0 &&
              ::recv(connection, greeting, sizeof greeting, MSG_WAITALL) == static_cast<ssize_t>(sizeof greeting) &&
              std::string_view(greeting, sizeof greeting) == "SSH-2.0-";
  }
  ::close(connection);
  return greeted;
}

// A user id and a name that no account of the system has, for the student.
uid_t unusedUserId() {
  for (uid_t id = 61000; id < 65000; ++id) {
    if (::getpwuid(id) == nullptr) return id;
  }
  throw std::runtime_error("no free user id for the student");
}

std::string unusedUserName() {
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n == 0 ? "aluno" : "aluno" + std::to_string(n);
    if (::getpwnam(name.c_str()) == nullptr) return name;
  }
  throw std::runtime_error("no free user name for the student");
}

void writeText(const std::string& path, std::string_view text, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  ::chmod(path.c_str(), mode);
}

void makeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0) throw std::runtime_error("cannot make " + path);
  ::chmod(path.c_str(), mode);
}

// What sshd writes outside its configuration, each put in the temporary folder for the server
// alone: the privilege separation folder under /run (with the login records there), the login
// records and logs of /var/log, and the accounts.
struct Overlay {
  std::string from;
  const char* over;
};

}  // namespace

std::optional<std::string> SshLabServer::unavailable() {
  static const std::optional<std::string> why = []() -> std::optional<std::string> {
    if (::geteuid() != 0) {
      return "the SSH server needs root: sshd separates its privileges only as root, and only root makes the "
             "namespaces that keep its account and records off the system";
    }
    for (const char* program : {kServer, kClient, kKeyMaker}) {
      if (::access(program, X_OK) != 0) {
        return std::string("no ") + program + " (Debian's openssh-server and openssh-client; scripts/deps.sh test)";
      }
    }
    // The namespaces, and a file laid over another in them, as the server's launcher does.
    const pid_t child = ::fork();
    if (child == 0) {
      const bool made = ::unshare(CLONE_NEWNS | CLONE_NEWPID) == 0 &&
                        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                        ::mount("/etc/passwd", "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
      ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return "this system does not let root make mount and process namespaces and lay files over others in "
             "them (a container without them)";
    }
    return std::nullopt;
  }();
  return why;
}

SshLabServer::SshLabServer() {
  // The student's session reaches its home, the program and nothing else in the folder.
  ::chmod(folder_.path().c_str(), 0711);
  for (const char* name : {"bin", "run", "run/sshd", "log"}) makeFolder(folder_.file(name), 0755);
  makeFolder(folder_.file("home"), 0700);
  makeFolder(folder_.file("client"), 0700);
  // A copy that the student can run, wherever the build is.
  std::filesystem::copy_file(MERIDANTE_BINARY, folder_.file("bin/meridante"));
  ::chmod(folder_.file("bin/meridante").c_str(), 0755);

  for (const char* key : {"host_key", "student_key"}) {
    if (!runQuietly({kKeyMaker, "-q", "-t", "ed25519", "-N", "", "-C", "", "-f", folder_.file(key)})) {
      throw std::runtime_error("ssh-keygen could not make " + folder_.file(key));
    }
  }
  writeText(folder_.file("authorized_keys"), readFile(folder_.file("student_key.pub")), 0644);

  const uid_t student = unusedUserId();
  student_ = unusedUserName();
  if (::chown(folder_.file("home").c_str(), student, kNoGroup) != 0) throw std::runtime_error("cannot chown home");
  // The login shell runs the forced command with -c and, being bash, puts the program in its
  // place: the program is the session's leader, with no shell above it.
  writeText(folder_.file("passwd"),
            readFile("/etc/passwd") + student_ + ":*:" + std::to_string(student) + ":" + std::to_string(kNoGroup) +
                ":Aluno:" + folder_.file("home") + ":/bin/bash\n",
            0644);

  for (int attempt = 1; !start(); ++attempt) {
    if (attempt == kPortTries) throw std::runtime_error("the SSH server did not start:\n" + log());
  }
}

bool SshLabServer::start() {
  port_ = unusedPort();
  std::string environment = "PATH=" + folder_.file("bin") + ":/usr/bin:/bin";
  // Sanitizer settings of the test run reach the program too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) environment += std::string(" ") + name + "=" + value;
  }
  // The lesson for every student who logs in, and nothing else. The account is in the server's
  // own copy of the accounts, not in the system's password database, and the keys are in the
  // temporary folder: no PAM, and no checks of who owns the folders above them.
  const std::vector<std::string> settings = {
      "ListenAddress 127.0.0.1:" + std::to_string(port_),
      "HostKey " + folder_.file("host_key"),
      "AuthorizedKeysFile " + folder_.file("authorized_keys"),
      "AllowUsers " + student_,
      "ForceCommand meridante --no-shell",
      "SetEnv " + environment,
      "DisableForwarding yes",
      "PermitUserEnvironment no",
      "PasswordAuthentication no",
      "KbdInteractiveAuthentication no",
      "PermitRootLogin no",
      "PrintMotd no",
      "PrintLastLog no",
      "UseDNS no",
      "MaxStartups 100",  // a class logs in at once
      "UsePAM no",
      "StrictModes no",
      "PidFile none",
  };
  std::string text;
  for (const std::string& line : settings) text += line + "\n";
  writeText(folder_.file("sshd_config"), text, 0644);
  writeText(folder_.file("known_hosts"),
            "[127.0.0.1]:" + std::to_string(port_) + " " + readFile(folder_.file("host_key.pub")), 0644);

  // Everything the launcher uses after fork is made before it.
  const std::vector<Overlay> overlays = {
      {folder_.file("run"), "/run"}, {folder_.file("log"), "/var/log"}, {folder_.file("passwd"), "/etc/passwd"}};
  const std::string config = folder_.file("sshd_config");
  std::vector<std::string> arguments = {kServer, "-D", "-e", "-f", config};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int logFd = ::open(folder_.file("sshd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();

  launcher_ = ::fork();
  if (launcher_ < 0) throw std::runtime_error("fork failed");
  if (launcher_ == 0) {
    // The launcher and the server end with the process that started them.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    if (::unshare(CLONE_NEWNS | CLONE_NEWPID) != 0) ::_exit(2);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(3);
    for (const Overlay& o : overlays) {
      if (::mount(o.from.c_str(), o.over, nullptr, MS_BIND, nullptr) != 0) ::_exit(4);
    }
    // The first process of the new process namespace: when it ends, the kernel ends every
    // process of the namespace, the connections' and the lessons' too.
    const pid_t server = ::fork();
    if (server == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(nothing, STDIN_FILENO);
      ::dup2(logFd, STDOUT_FILENO);
      ::dup2(logFd, STDERR_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(server, &status, 0) < 0 && errno == EINTR) {
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
  }
  ::close(logFd);
  ::close(nothing);

  const auto giveUp = Clock::now() + kPatience;
  for (;;) {
    int status = 0;
    if (::waitpid(launcher_, &status, WNOHANG) == launcher_) {
      launcher_ = -1;
      const std::string said = log();
      if (said.find("Address already in use") != std::string::npos) return false;
      throw std::runtime_error("the SSH server ended at its start (status " + std::to_string(status) + "):\n" + said);
    }
    if (answersOn(port_)) break;
    if (Clock::now() >= giveUp) throw std::runtime_error("the SSH server never answered:\n" + log());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::string launcher = "/proc/" + std::to_string(launcher_);
  namespaceId_ = linkTarget(launcher + "/ns/pid_for_children");
  std::ifstream children(launcher + "/task/" + std::to_string(launcher_) + "/children");
  children >> listener_;
  return true;
}

SshLabServer::~SshLabServer() {
  if (launcher_ <= 0) return;
  ::kill(launcher_, SIGKILL);
  int status = 0;
  ::waitpid(launcher_, &status, 0);
  // The listener ends with its launcher, and every process of its namespace with it; the folder
  // goes once none of them can write into it.
  const auto giveUp = Clock::now() + kPatience;
  while (!processesInside().empty() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LaunchOptions SshLabServer::student(LaunchOptions base) const {
  base.command = {kClient, "-tt", "-F", "none", "-p", std::to_string(port_), "-i", folder_.file("student_key")};
  for (const std::string& option : std::vector<std::string>{
           "IdentitiesOnly=yes", "BatchMode=yes", "UserKnownHostsFile=" + folder_.file("known_hosts"),
           "GlobalKnownHostsFile=/dev/null", "StrictHostKeyChecking=yes", "UpdateHostKeys=no", "LogLevel=ERROR"}) {
    base.command.insert(base.command.end(), {"-o", option});
  }
  base.command.push_back(student_ + "@127.0.0.1");
  // The client's own files, were it to write any, stay in the folder.
  base.environment.push_back({"HOME", folder_.file("client")});
  return base;
}

std::vector<pid_t> SshLabServer::processesInside() const {
  std::vector<pid_t> found;
  if (namespaceId_.empty()) return found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string process = entry.path().string();
    if (linkTarget(process + "/ns/pid") != namespaceId_) continue;
    // An ended process that its parent has not collected yet is gone already.
    const std::string stat = readFile(process + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') continue;
    found.push_back(std::stoi(name));
  }
  return found;
}

std::vector<pid_t> SshLabServer::lessons() const {
  const std::string program = folder_.file("bin/meridante");
  std::vector<pid_t> found;
  for (const pid_t pid : processesInside()) {
    if (linkTarget("/proc/" + std::to_string(pid) + "/exe") == program) found.push_back(pid);
  }
  return found;
}

std::vector<pid_t> SshLabServer::sessionProcesses() const {
  std::vector<pid_t> found = processesInside();
  std::erase(found, listener_);
  return found;
}

std::string SshLabServer::log() const { return readFile(folder_.file("sshd.log")); }

}  // namespace meridante::e2e
