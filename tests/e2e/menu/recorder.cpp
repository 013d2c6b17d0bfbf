// A run choice for the tests, installed as C:\MENU\VIRK1.EXE to VIRK3.EXE: it appends to
// $RECORD_FILE what it was started with and what the command file held then, and ends.
//   argv: C:\MENU\VIRK3.EXE|one|two
//   command file: c:\menu\virk3.exe one  two \0
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  std::ofstream out(std::getenv("RECORD_FILE"), std::ios::app);
  out << "argv:";
  for (int i = 0; i < argc; ++i) out << (i ? "|" : " ") << argv[i];
  std::ifstream in(std::getenv("COMMAND_FILE"), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  out << "\ncommand file: ";
  for (char c : bytes) out << (c == '\0' ? std::string("\\0") : std::string(1, c));
  out << "\n";
  return out.good() ? 0 : 1;
}
