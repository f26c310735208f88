// The controlling terminal as the core's port: raw mode, its bytes read and written, its size, the signals' events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalInputPort.h"

namespace meridante {

class PosixPort final : public TerminalInputPort {
 public:
  // Takes the terminal: both descriptors must be terminals (the caller checks). Installs the
  // signal handlers that give it back on every way out, switches to raw mode and sends `first`
  // (questions about the terminal as it was found) before the start sequence of `traits`. The
  // picture is shown in braille until setPictureLayer. backColorErase: what the terminal's
  // terminfo entry says of its erases.
  PosixPort(int inputFd, int outputFd, ColorMode colors, bool backColorErase, std::string_view first = {},
            const TerminalTraits& traits = {});
  ~PosixPort() override;
  PosixPort(const PosixPort&) = delete;
  PosixPort& operator=(const PosixPort&) = delete;

  std::int64_t nowMs() override;
  TerminalSize size() override { return size_; }
  // A resize, a continue or a flush that the signal handlers have noted.
  bool eventWaiting() override { return SignalHandlers::eventsPending(); }
  // Raw mode again without dropping typed keys, then the keyboard's signals are this program's
  // again, and the size is read again.
  void takeBackInput() override;
  // The start sequence again; the cursor stays where the child left it, also at the end.
  bool takeBackDisplay() override;
  // The end sequence and the settings found at start.
  void release() override;
  void setPictureLayer(std::unique_ptr<PictureLayer> layer) override;
  // Also the end sequence that the signal handlers send.
  void setFoundModes(const FoundModes& found) override;
  // Also the start and end sequences that the signal handlers send; the cursor's color is set at
  // once when the terminal is found to take strings.
  void setTraits(const TerminalTraits& traits) override;

  int inputFd() const { return input_; }
  int outputFd() const { return output_; }

 protected:
  // Blocks in poll(2) on the terminal and the signals' wake-up pipe.
  PortWake waitForBytes(int timeoutMs) override;
  bool readBytes(std::string& bytes) override;
  // Noted for the signal handlers, which wait for the reply before the program ends or stops.
  void noteReplyDue(ReplyForm form, std::int64_t untilMs) override;
  bool write(std::string_view bytes) override;
  // Notes for the signal handlers whether a picture may be on the terminal and where to leave
  // the cursor.
  bool writeFrame(std::string_view bytes) override;
  // The keyboard's signals left to the child, then the settings found at start.
  void handOverInput() override;

 private:
  void readSize();

  int input_;
  int output_;
  TerminalSize size_{};
  bool released_ = false;
  // While a child program has the terminal.
  std::optional<ChildRunSignals> childRun_;
};

}  // namespace meridante
