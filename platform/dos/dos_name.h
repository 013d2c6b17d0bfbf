#pragma once
// The DOS forms of host names: one name's base form, the unique forms of a directory's
// names, the "~N" that tells them apart, and where an extension begins.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host_directory.h"

namespace dos {

// The DOS form of one host name before it is made unique: ASCII letters in upper case,
// UTF-8 as code page 437, and '_' for what cannot be shown (no code page 437 form,
// '\', a control byte, a byte that is not UTF-8).
// `lossless` (when given) tells whether only letters changed.
std::string base_form(std::string_view host_name, bool* lossless = nullptr);

// The DOS forms of all the names of one directory, in the order of its names, stored as
// one text.
class DirectoryForms {
 public:
  std::size_t size() const { return starts_.size() - 1; }
  std::string_view form(std::size_t i) const {
    return std::string_view(text_.data() + starts_[i], starts_[i + 1] - starts_[i]);
  }
  // All the forms one after the other: form(i) lies within it.
  std::string_view text() const { return text_; }

 private:
  friend DirectoryForms unique_forms(const HostDirectory& names);
  std::string text_;
  std::vector<std::uint32_t> starts_{0};  // where each form begins, then where the text ends
};

// The DOS forms of all the names of one directory, unique within it: a name keeps its
// base form unless another one shows the same; of those, the one whose host name is the
// form itself keeps it, else a lossless one, else the first in byte order, and the others
// get "~N" before the extension (the lowest N not shown by any other name).
DirectoryForms unique_forms(const HostDirectory& names);

// "NAME~N.EXT" from "NAME.EXT".
std::string with_tilde(std::string_view form, unsigned n);

// Where a name's extension begins (its last '.', not a leading one), or npos.
std::size_t extension_start(std::string_view name);

}  // namespace dos
