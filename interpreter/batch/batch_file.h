#pragma once
// A batch file being carried out: its text, the place of its next line, its parameters.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace interpreter {

class BatchFile {
 public:
  // The largest batch file read; a larger one is refused with "Insufficient memory".
  static constexpr std::size_t max_size = 1 << 20;

  // Reads the file whole when it starts, as text (a regular file only, as dos::TextReader
  // has it): what it runs is what it was then, whatever is done to the file meanwhile.
  // `parameters` are %0 (the name as typed) and the arguments as typed. Throws dos::Error,
  // or CommandError for a file above max_size.
  static BatchFile load(std::string_view dos_path, std::vector<std::string> parameters);
  // The same for a text at hand.
  BatchFile(std::string text, std::vector<std::string> parameters);

  // The next line (without its line end), nothing at the end; a view of the text, good
  // until another text takes this one's place.
  std::optional<std::string_view> next_line();
  // GOTO: the next line becomes the one after the first line ":label" (blanks allowed
  // before the colon, the label in either case and ended by a blank, told apart by its
  // first eight characters); false, the place
  // unchanged, when there is none. A colon before `label` is dropped. The labels are
  // indexed once, when the text is read: a jump costs the same wherever its label lies.
  bool go_to(std::string_view label);
  void end() { next_ = text_.size(); }

  // %0 to %9, SHIFT moving them down by one; %0 is the name as typed.
  std::span<const std::string> parameters() const;
  void shift();

 private:
  void index_labels();

  std::string text_;
  std::size_t next_ = 0;  // the offset of the next line in text_
  // Each label's first line, in upper case, with the offset of the line after it.
  std::unordered_map<std::string, std::size_t> labels_;
  std::vector<std::string> parameters_;
  std::size_t shifted_ = 0;
};

// The label a line defines (the text after its colon up to a blank), nothing for a line
// that is no label.
std::optional<std::string_view> label_of(std::string_view line);

}  // namespace interpreter
