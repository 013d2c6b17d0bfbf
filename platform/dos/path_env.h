#pragma once
// PATH in its two forms: host form as it is kept, DOS form as DOS programs see it.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// PATH is kept in host form (':' between host directories) so that Linux programs work;
// DOS programs see it in DOS form (';' between DOS directories).

// A value with no ';' and no '\' that begins with '/' is in host form.
bool is_host_form(std::string_view path_value);

// The DOS view: each host directory as the DOS path of the drive holding it (directories
// on no drive left out). A value in DOS form is taken as it stands.
std::string dos_path_view(std::string_view path_value);

// The elements of a DOS PATH value, split at every ';' (empty ones kept).
std::vector<std::string_view> path_elements(std::string_view dos_value);

// The directory one element stands for: an empty one, or a drive alone, is the root of
// that drive ("\\", "D:\\"); any other as it is.
std::string path_element_directory(std::string_view element);

// The host form of a DOS PATH value: each element as its host directory (a drive alone
// or an empty element is the root of that drive; elements on no drive in the table are
// left out). A value already in host form is taken as it stands.
std::string host_path_form(std::string_view path_value);

}  // namespace dos
