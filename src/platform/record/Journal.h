// The journal of the game in progress: a recording beside Nebulox.ini, written at every wait, so
// that a game ended from outside (a hang-up, a signal, a kill, a closed window) can be brought
// back at the next start. One program writes a folder's journal at a time: it holds a lock on
// the file that the system drops when the program dies, however it dies.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Catalogue.h"
#include "console/Frontend.h"
#include "platform/record/RecordingWriter.h"

namespace record {

inline constexpr const char* kJournalName = "Nebulox.journal";

class JournalFile {
 public:
  enum class Refused { kNone, kBusy, kCannot };
  // Opens the journal at path, made if missing (readable by its owner only), and takes its lock.
  // Refuses a link, anything but a plain file, a file of another user, and a journal another
  // program holds (kBusy); nothing and the reason then. Its reasons speak that language.
  static std::unique_ptr<JournalFile> Open(const std::string& path, Refused& refused,
                                           std::string& reason, catalogue::Language lang = nullptr);
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  const std::string& Path() const { return path_; }
  // The whole file as it is now.
  bool Read(std::string& bytes, std::string& reason);
  // Cuts the file to its first `size` bytes.
  bool Cut(std::uintmax_t size, std::string& reason);
  bool Append(std::string_view bytes, std::string& reason);
  // Waits until what was written is on the disk.
  bool Sync(std::string& reason);
  // Takes the file away (the game is over).
  void Remove();
  // Keeps the file under the journal's name with this ending (a number after it where that
  // name is taken), and starts an empty journal in its place; the name it was kept under, ""
  // when it could not be moved.
  std::string SetAside(std::string_view ending, std::string& reason);

 private:
  JournalFile(int fd, std::string path, catalogue::Language lang)
      : fd_(fd), path_(std::move(path)), lang_(lang) {}
  int fd_;
  std::string path_;
  catalogue::Language lang_;
};

// Between the journal's recorder and the real front-end: at every wait it writes what the
// recorder put down since the last one, and makes it durable when a key came in between. The
// game's own ends take the journal away; a close asked for from outside keeps it, as a kill does.
// A journal that cannot be written is given up (emptied) and said once.
class JournalFrontend : public Frontend {
 public:
  // say: how the one line about the journal reaches the player (it never touches the screen), in
  // that language.
  JournalFrontend(Frontend& inner, const RecordingWriter& out, JournalFile* file,
                  std::function<void(const std::string&)> say, catalogue::Language lang = nullptr);

  int64_t Now() override { return inner_.Now(); }
  ClockTime WallClock() override { return inner_.WallClock(); }
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override { inner_.Present(screen); }
  bool CloseRequested() override;
  void SetStatus(std::string_view text) override { inner_.SetStatus(text); }
  void InGame(bool playing) override { Between(!playing); }
  [[noreturn]] void Exit(int code, std::string_view report) override;

  // A resumed game: the journal holds these bytes, and the recorder's lines go on from that
  // many of them (what it wrote before is in the journal already).
  void Resumed(std::string journal, std::size_t from) {
    head_ = copyHead_ = std::move(journal);
    from_ = copyFrom_ = written_ = from;
    rewrite_ = false;
  }
  // How a journal that starts at the game beginning now begins; nothing for the run's first game,
  // whose journal is the recorder's lines from their start.
  void StartEachGameWith(std::function<std::optional<std::string>()> head) {
    gameHead_ = std::move(head);
  }
  // Between two games the journal is empty: nothing is there to resume. The next game's journal
  // starts with that game.
  void Between(bool between);
  // The recording the player asked for: every line of the run goes there too, a resumed game's
  // earlier part included, and stays there whatever becomes of the journal. cannotWrite makes
  // the line that ends a run whose recording's start cannot be written, from the reason.
  void CopyInto(RecordingWriter* copy, std::function<std::string(const std::string&)> cannotWrite) {
    copy_ = copy;
    cannotWrite_ = std::move(cannotWrite);
  }
  // Writes what the recording lacks; a recording that cannot take it ends the program.
  void CopyToRecording();
  // Gives the journal up, with that reason said.
  void GiveUp(const std::string& reason);

 private:
  // Puts what the recording lacks into it; false and why when it cannot take it.
  bool CopyOut(std::string& reason);

  Frontend& inner_;
  const RecordingWriter& out_;
  RecordingWriter* copy_ = nullptr;
  std::function<std::string(const std::string&)> cannotWrite_;
  std::string copyHead_;      // a resumed game's journal, before the recorder's lines
  std::size_t copyFrom_ = 0;  // the recorder's lines from there on are the recording's
  std::size_t copied_ = 0;    // the bytes of copyHead_ then the recorder's lines the copy holds
  bool copyStarted_ = false;  // the recording has taken its first lines
  JournalFile* file_;
  std::function<void(const std::string&)> say_;
  catalogue::Language lang_;
  std::function<std::optional<std::string>()> gameHead_;
  std::string head_;      // the journal's start: a resumed game's journal, or a later game's head
  std::size_t from_ = 0;  // the recorder's lines from there on are the journal's
  std::size_t written_ = 0;  // the recorder's lines the file holds
  bool rewrite_ = true;      // the file is to be written anew
  bool keyed_ = true, closed_ = false, between_ = false;
};

}  // namespace record
