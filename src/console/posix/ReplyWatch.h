// Where a reply that the program awaits ends in the terminal's input, byte by byte, for the signal handlers.
#pragma once

namespace meridante {

// Tells the end of the reply in the bytes as they come: CSI, its private marker, parameter bytes,
// the final byte. It begins as if inside the parameters, for the part that the program had not
// read yet, where the marker is not known: the final byte alone ends it there.
class ReplyWatch {
 public:
  ReplyWatch(char marker, char final)
      : marker_(static_cast<unsigned char>(marker)), final_(static_cast<unsigned char>(final)) {}

  bool step(unsigned char byte) {
    constexpr unsigned char kEscape = 0x1B;
    switch (state_) {
      case State::Ground:
        if (byte == kEscape) state_ = State::Escape;
        return false;
      case State::Escape:
        if (byte == '[') {
          state_ = State::Parameters;
          whole_ = true;
          first_ = true;
          seen_ = 0;
        } else {
          state_ = byte == kEscape ? State::Escape : State::Ground;
        }
        return false;
      case State::Parameters:
        if (byte >= 0x30 && byte <= 0x3F) {
          if (first_ && byte >= 0x3C) seen_ = byte;
          first_ = false;
          return false;
        }
        if (final_ != 0 && byte == final_ && (!whole_ || seen_ == marker_)) return true;
        state_ = byte == kEscape ? State::Escape : State::Ground;
        return false;
    }
    return false;
  }

 private:
  enum class State { Ground, Escape, Parameters };
  State state_ = State::Parameters;
  unsigned char marker_;
  unsigned char final_;
  // The sequence was seen from its CSI on (else its marker may have been read before the watch);
  // the next byte is the first after CSI; the marker it began with (0: none).
  bool whole_ = false;
  bool first_ = false;
  unsigned char seen_ = 0;
};

}  // namespace meridante
