#include "log/TLeadingFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "log/ColumnShape.h"
#include "log/LogSample.h"
#include "log/RegularFile.h"
#include "log/TLogLines.h"

namespace {

// Large enough for the lines between two marks in most logs at once.
constexpr std::size_t kFirstRead = std::size_t{1} << 12;
// Lines between two marks, each at most MaxLogLineLength long with its line
// end: reading stops here whatever the file holds.
constexpr std::size_t kLongestRead = LineStartStep * (MaxLogLineLength + 2) + kFirstRead;

// The text of a line before its first `delimiter`; none without one.
std::optional<std::string_view> FieldBefore(std::string_view line, char delimiter) {
  const std::size_t end = line.find(delimiter);
  return end == std::string_view::npos ? std::nullopt : std::optional(line.substr(0, end));
}

// The line `skip` lines after the start of `text`, when `text` holds it up
// to its first `delimiter` or its line end.
std::optional<std::string_view> LineAfter(std::string_view text, std::uint64_t skip, bool wholeFile, char delimiter) {
  TLogLines lines(text);
  TLogLine line;
  for (std::uint64_t k = 0; k <= skip; ++k) {
    if (!lines.Next(line)) {
      return std::nullopt;
    }
  }
  const bool ended = !lines.Rest().empty() || wholeFile;
  if (!ended && !FieldBefore(line.Text, delimiter)) {
    return std::nullopt;
  }
  return line.Text;
}

// The line of sample `sample` in `text`, read from `mark` on, when it holds
// the line.
std::optional<std::string_view> LineIn(std::string_view text, const TLeadingFields::TMark& mark, std::uint64_t sample,
                                       bool wholeFile, char delimiter) {
  // The LF of a CR LF whose CR ended the line before the mark.
  const std::size_t start = mark.Position.AfterCr && !text.empty() && text.front() == '\n' ? 1 : 0;
  return LineAfter(text.substr(start), sample - mark.Sample, wholeFile, delimiter);
}

// The text from the request's mark on that holds its sample's line, read
// twice as much each time: a mark is at most LineStartStep lines before.
// None when the file cannot be read there, and `changed` when it is no
// longer the file loaded.
std::optional<std::string> ReadLine(const TLeadingFields::TReadRequest& request, bool& changed) {
  const TRegularFileReader file(request.FileName);
  if (!file.IsOpen()) {
    return std::nullopt;
  }
  if (CompareLoadedFile(file.Descriptor(), request.File) == TFileState::Other) {
    changed = true;
    return std::nullopt;
  }
  for (std::size_t size = kFirstRead;; size *= 2) {
    std::string text = file.ReadAt(request.From.Position.Offset, size);
    const bool wholeFile = text.size() < size;
    if (LineIn(text, request.From, request.Sample, wholeFile, request.Delimiter)) {
      return text;
    }
    if (wholeFile || size >= kLongestRead) {
      return std::nullopt;
    }
  }
}

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The leading field of a sample's line. Every sample's field is a number;
// a skipped line's may be anything.
std::optional<std::string> StampField(std::string_view line, char delimiter) {
  const std::optional<std::string_view> field = FieldBefore(line, delimiter);
  const bool stamp = field && (IsNumericField(*field) || ColumnStamp(*field));
  return stamp ? std::optional<std::string>(WithoutBlanks(*field)) : std::nullopt;
}

// Texts kept for a hover: a few lines around each of the markers and the
// cursor's column.
constexpr std::size_t kKeptReads = 4;

}  // namespace

// Only the thread that reads for FieldSoon and the fields' own thread use
// it, under the mutex.
struct TLeadingFields::TBackground {
  std::mutex Mutex;
  std::condition_variable Idle;
  bool Reading = false;
  std::optional<std::uint64_t> ReadingOffset;
  std::optional<TReadRequest> Wanted;
  std::uint64_t Generation = 0;
  // Read and not kept yet; a text that does not hold its line is empty, so
  // that it is not asked for again at every paint.
  std::vector<TRead> Read;
  bool FileChanged = false;
  std::function<void()> OnRead;

  // The reading thread's work: the newest request after each read.
  static void ReadWhileWanted(const std::shared_ptr<TBackground>& background) {
    std::unique_lock lock(background->Mutex);
    while (background->Wanted) {
      const TReadRequest request = *std::exchange(background->Wanted, std::nullopt);
      background->ReadingOffset = request.From.Position.Offset;
      lock.unlock();
      bool changed = false;
      std::optional<std::string> text;
      try {
        text = ReadLine(request, changed);
      } catch (const std::exception&) {
        // Memory ran out: the field is shown as one that cannot be read.
      }
      lock.lock();
      background->ReadingOffset.reset();
      if (request.Generation == background->Generation) {
        try {
          background->Read.push_back({request.From.Position.Offset, std::move(text).value_or("")});
          background->FileChanged = background->FileChanged || changed;
          if (background->OnRead) {
            background->OnRead();
          }
        } catch (const std::exception&) {
          // Memory ran out: the field is asked for again at the next paint.
        }
      }
    }
    background->Reading = false;
    background->Idle.notify_all();
  }
};

void TLeadingFields::Reset(std::string fileName, char delimiter) {
  fileName_ = std::move(fileName);
  delimiter_ = delimiter;
  file_.reset();
  fileChanged_ = false;
  numeric_ = true;
  marks_.clear();
  marks_.shrink_to_fit();
  reads_.clear();
  lastGiven_.reset();
  const std::lock_guard lock(background_->Mutex);
  ++background_->Generation;
  // The new log's reads are asked for even where the old one's is read.
  background_->ReadingOffset.reset();
  background_->Wanted.reset();
  background_->Read.clear();
  background_->FileChanged = false;
}

void TLeadingFields::Mark(std::uint64_t sample, TLogFilePosition position) {
  if (numeric_) {
    marks_.push_back({sample, position});
  }
}

void TLeadingFields::NoteNotNumeric() {
  numeric_ = false;
  marks_.clear();
  marks_.shrink_to_fit();
}

std::size_t TLeadingFields::MarksUpTo(std::uint64_t sample) const {
  return static_cast<std::size_t>(std::upper_bound(marks_.begin(), marks_.end(), sample,
                                                   [](std::uint64_t s, const TMark& mark) { return s < mark.Sample; }) -
                                  marks_.begin());
}

void TLeadingFields::ForgetBefore(std::uint64_t sample) {
  const std::size_t upTo = MarksUpTo(sample);
  if (upTo > 1) {
    marks_.erase(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(upTo - 1));
  }
}

TLeadingFields::TLeadingFields() : background_(std::make_shared<TBackground>()) {}

// A read that never ends (a disk that stopped answering) keeps only the
// background alive, not the fields.
TLeadingFields::~TLeadingFields() { SetOnFieldRead(nullptr); }

void TLeadingFields::SetOnFieldRead(std::function<void()> onFieldRead) {
  const std::lock_guard lock(background_->Mutex);
  background_->OnRead = std::move(onFieldRead);
}

std::optional<std::string> TLeadingFields::Field(std::uint64_t sample) const {
  TakeBackgroundReads();
  if (!Known() || sample < marks_.front().Sample) {
    return std::nullopt;
  }
  const TReadRequest request = RequestFor(sample);
  // Read from the file loaded, so still right if it has changed since.
  if (const TRead* read = KeptRead(request.From); read != nullptr && Holds(*read, request)) {
    return FieldIn(*read, request);
  }
  bool changed = false;
  std::optional<std::string> text = ReadLine(request, changed);
  if (changed) {
    NoteFileChanged();
  }
  if (!text) {
    return std::nullopt;
  }
  Keep({request.From.Position.Offset, std::move(*text)});
  return FieldIn(reads_.back(), request);
}

std::optional<std::string> TLeadingFields::FieldSoon(std::uint64_t sample) const {
  TakeBackgroundReads();
  if (!Known() || sample < marks_.front().Sample) {
    return std::nullopt;
  }
  const TReadRequest request = RequestFor(sample);
  // A text kept empty could not be read: it is not asked for again.
  const TRead* read = KeptRead(request.From);
  if (read == nullptr || !(read->Text.empty() || Holds(*read, request))) {
    Ask(request);
    if (!awaitReads_) {
      return lastGiven_;
    }
    WaitForReads();
    TakeBackgroundReads();
    read = KeptRead(request.From);
  }
  if (!Known()) {
    return std::nullopt;
  }
  if (read != nullptr) {
    lastGiven_ = FieldIn(*read, request);
  }
  return lastGiven_;
}

bool TLeadingFields::Holds(const TRead& read, const TReadRequest& request) const {
  return LineIn(read.Text, request.From, request.Sample, false, delimiter_).has_value();
}

std::optional<std::string> TLeadingFields::FieldIn(const TRead& read, const TReadRequest& request) const {
  const std::optional<std::string_view> line = LineIn(read.Text, request.From, request.Sample, false, delimiter_);
  return line ? StampField(*line, delimiter_) : std::nullopt;
}

void TLeadingFields::WaitForReads() const {
  std::unique_lock lock(background_->Mutex);
  background_->Idle.wait(lock, [this] { return !background_->Reading; });
}

TLeadingFields::TReadRequest TLeadingFields::RequestFor(std::uint64_t sample) const {
  return {fileName_, *file_, delimiter_, marks_[MarksUpTo(sample) - 1], sample, 0};
}

const TLeadingFields::TRead* TLeadingFields::KeptRead(const TMark& mark) const {
  const auto kept = std::find_if(reads_.begin(), reads_.end(),
                                 [&mark](const TRead& read) { return read.Offset == mark.Position.Offset; });
  return kept == reads_.end() ? nullptr : &*kept;
}

void TLeadingFields::Keep(TRead read) const {
  std::erase_if(reads_, [&read](const TRead& kept) { return kept.Offset == read.Offset; });
  if (reads_.size() == kKeptReads) {
    reads_.erase(reads_.begin());
  }
  reads_.push_back(std::move(read));
}

// One reading thread at a time; while it reads, the newest request waits
// for it and older ones are forgotten.
void TLeadingFields::Ask(TReadRequest request) const {
  const std::lock_guard lock(background_->Mutex);
  if (background_->ReadingOffset == request.From.Position.Offset) {
    return;
  }
  request.Generation = background_->Generation;
  background_->Wanted = std::move(request);
  if (background_->Reading) {
    return;
  }
  try {
    std::thread(TBackground::ReadWhileWanted, background_).detach();
    background_->Reading = true;
  } catch (const std::system_error&) {
    // No field is shown until a thread can be started.
    background_->Wanted.reset();
  }
}

void TLeadingFields::TakeBackgroundReads() const {
  std::vector<TRead> read;
  bool changed = false;
  {
    const std::lock_guard lock(background_->Mutex);
    read = std::exchange(background_->Read, {});
    changed = std::exchange(background_->FileChanged, false);
  }
  for (TRead& text : read) {
    Keep(std::move(text));
  }
  if (changed && !fileChanged_) {
    NoteFileChanged();
  }
}

void TLeadingFields::NoteFileChanged() const {
  fileChanged_ = true;
  if (OnFileChanged) {
    OnFileChanged();
  }
}

namespace {

struct TFieldNumber {
  double Value = 0;
  int Decimals = 0;
  bool Exponent = false;
  bool DecimalComma = false;
};

// The parser takes no "+" sign; the field was checked to be a number.
std::optional<TFieldNumber> ParseField(std::string_view written) {
  std::string pointed(WithoutBlanks(written));
  const bool comma = pointed.find(',') != std::string::npos;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  std::string_view field = pointed;
  if (!IsNumericField(field)) {
    return std::nullopt;
  }
  if (field.front() == '+') {
    field.remove_prefix(1);
  }
  TFieldNumber number;
  number.DecimalComma = comma;
  if (std::from_chars(field.data(), field.data() + field.size(), number.Value).ec != std::errc()) {
    return std::nullopt;
  }
  const std::size_t exponent = field.find_first_of("eE");
  number.Exponent = exponent != std::string_view::npos;
  const std::string_view mantissa = field.substr(0, exponent);
  if (const std::size_t point = mantissa.find('.'); point != std::string_view::npos) {
    number.Decimals = static_cast<int>(mantissa.size() - point - 1);
  }
  return number;
}

}  // namespace

std::optional<std::string> FieldDifference(std::string_view from, std::string_view to) {
  const std::optional<TFieldNumber> a = ParseField(from);
  const std::optional<TFieldNumber> b = ParseField(to);
  if (!a || !b) {
    return std::nullopt;
  }
  std::array<char, 64> text{};
  const double difference = b->Value - a->Value;
  const std::to_chars_result written =
      a->Exponent || b->Exponent
          ? std::to_chars(text.data(), text.data() + text.size(), difference, std::chars_format::general, 6)
          : std::to_chars(text.data(), text.data() + text.size(), difference, std::chars_format::fixed,
                          std::max(a->Decimals, b->Decimals));
  if (written.ec != std::errc()) {
    return std::nullopt;
  }
  std::string shown(text.data(), written.ptr);
  if (a->DecimalComma || b->DecimalComma) {
    std::replace(shown.begin(), shown.end(), '.', ',');
  }
  return shown;
}
