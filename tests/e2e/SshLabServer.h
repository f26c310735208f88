// A school lab's SSH server for the end-to-end tests and benchmarks: the system's sshd whose student login runs the
// lesson.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "PtyHarness.h"

namespace meridante::e2e {

// Debian's OpenSSH server, run as a process of its own on a loopback port with its own
// configuration, host key and client key in a temporary folder, and one student account whose
// every login runs "meridante --no-shell" (ForceCommand), as a lab would set it up. It runs in
// mount and process namespaces of its own, made for it: the account exists only in the copy of
// /etc/passwd that the server sees, its privilege separation folder, login records and logs are
// in the temporary folder, and when the server is stopped (or the test process ends) the
// kernel ends every process it started. Nothing is left on the system.
class SshLabServer {
 public:
  // Why no server can run here (not root, no sshd, no namespaces), or none when it can.
  static std::optional<std::string> unavailable();

  // Starts the server and waits until it takes connections; throws when it cannot start. The
  // sanitizer settings of this process reach every session.
  SshLabServer();
  ~SshLabServer();
  SshLabServer(const SshLabServer&) = delete;
  SshLabServer& operator=(const SshLabServer&) = delete;

  // A terminal session that logs in as the student with `ssh -tt`, the terminal given as in
  // `base` (its environment reaches the client; ssh passes TERM on).
  LaunchOptions student(LaunchOptions base = {}) const;
  // The lessons that run on the server now, as this system numbers their processes.
  std::vector<pid_t> lessons() const;
  // Every process of the server but its listener: the connections' own processes and what
  // they run.
  std::vector<pid_t> sessionProcesses() const;
  // What the server has logged, for failure messages.
  std::string log() const;
  int port() const { return port_; }

 private:
  bool start();
  std::vector<pid_t> processesInside() const;

  ScratchDirectory folder_;
  std::string student_;  // the account's name, one the system does not have
  int port_ = 0;
  pid_t launcher_ = -1;      // in this process's namespaces; the server is its only child
  std::string namespaceId_;  // the process namespace the server runs in
  pid_t listener_ = -1;
};

}  // namespace meridante::e2e
