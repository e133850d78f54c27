// CLI11 comes first: it must not meet the macros of the Windows headers.
#include <CLI/CLI.hpp>

#include "standin/program/command_line.h"

#include <shellapi.h>

#include <algorithm>
#include <charconv>
#include <iostream>

#include "standin/document/text.h"

namespace standin {
namespace {

constexpr auto kDescription =
    R"(Flattens faces of a STEP part into a pattern to cut from sheet. The Flenvik add-in does the work,
inside a stand-in for its CAD host. Without arguments, shows each command on a part in samples/.
)";

constexpr auto kFooter =
    R"(Faces and edges are numbered from 1, as "list" shows them. Lengths are millimetres.
The SVG is at true scale, and is written only when a sketch was drawn.

Exit codes: 0 a sketch was drawn; 1 the add-in drew none, or an empty one;
            2 bad arguments or an unreadable part; 3 the build, Wine or the stand-in
            failed. A run that Wine did not start is started again, twice at most.

Examples:
  scripts/run list samples/dome.step
  scripts/run unfold samples/cone.step --faces 1 -o cone.svg
  scripts/run ruled samples/duct.step --faces all -o duct.svg)";

using Text = const std::string&;

// Reads the whole text as one number or throws the complaint. Spaces around it and plus signs
// before it are dropped first, because from_chars accepts neither.
template <class Number>
Number parseNumber(std::string_view text, const std::string& complaint) {
  // In a blank text nothing is found, and the minimum with the size keeps the cut within the text.
  // What is left is empty, which from_chars reports as an error.
  text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The second test refuses leftovers: as an int, "1.5" is read up to the point and then rejected.
  // A number too large for its type fails the first test.
  if (error != std::errc() || end != text.data() + text.size()) throw BadRequest(complaint);
  return number;
}

template <class Number>
std::vector<Number> parseList(std::string_view text, const std::string& complaint) {
  std::vector<Number> numbers;
  // The comparison includes the size so that an empty text, or the empty piece after a last comma,
  // still reaches parseNumber and is refused. "1,2" gives two numbers, while "1," throws.
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    numbers.push_back(parseNumber<Number>(text.substr(start, comma - start), complaint));
    start = comma + 1;
  }
  return numbers;
}

// A thing is selected or not, however often it is named.
std::vector<int> parsePicks(std::string_view text, const std::string& complaint) {
  std::vector<int> picks;
  for (const int number : parseList<int>(text, complaint)) {
    // The first mention sets the place, since the order of the picks matters: "3,1,3" becomes 3,
    // 1.
    if (std::ranges::count(picks, number) == 0) picks.push_back(number);
  }
  return picks;
}

Point parsePoint(std::string_view text, const std::string& complaint) {
  const std::vector<double> xyz = parseList<double>(text, complaint);
  // The size is tested before the elements are read. The finite test is needed because from_chars
  // accepts "inf" and "nan".
  if (xyz.size() != 3 || !isFinite({xyz[0], xyz[1], xyz[2]})) throw BadRequest(complaint);
  return {xyz[0], xyz[1], xyz[2]};
}

/// An option with a value. `store` gets the text, and the line to throw when it is not `expected`.
template <class Store>
CLI::Option* addOption(CLI::App& command, const std::string& name, const std::string& form,
                       const std::string& expected, const std::string& help, Store store) {
  // Captures by copy, because CLI11 runs this during parsing, long after the arguments of
  // addOption are gone. A complaint reads: --steps takes a whole number, not "ten".
  const auto read = [=](const std::string& text) {
    store(text, name + " takes " + expected + ", not \"" + text + "\"");
  };
  return command.add_option_function<std::string>(name, read, help)->type_name(form);
}

CLI::App& addPartCommand(CLI::App& program, Job& job, const std::string& name,
                         const std::string& help) {
  CLI::App& command = *program.add_subcommand(name, help);
  command.add_option("PART.step", job.part, "The part; it is never changed")
      ->required()
      ->type_name("");
  return command;
}

// Builds on addPartCommand with what the three add-in commands share: the faces and the output
// file. The callback runs only for the command that was given, so it alone sets request.command.
CLI::App& addAddinCommand(CLI::App& program, Job& job, Command which, const std::string& name,
                          const std::string& help) {
  CLI::App& command = addPartCommand(program, job, name, help);
  command.callback([&job, which] { job.request.command = which; });
  // Holds a reference to the job, which must therefore outlive the parsing.
  const auto storeFaces = [&job](const std::string& text, const std::string& complaint) {
    // The number of faces is unknown until the part has been read. With "all" the list stays empty
    // here, and runCommand fills it with 1 up to the face count.
    job.allFaces = text == "all";
    if (!job.allFaces) job.request.faces = parsePicks(text, complaint);
  };
  addOption(command, "--faces", "1,2|all", "face numbers such as 1,2, or all",
            "The faces to pick, in this order", storeFaces)
      ->required();
  command.add_option("-o,--output", job.output, "The picture of the sketch")
      ->required()
      ->type_name("OUT.svg");
  return command;
}

// The stored lambda outlives this call. Its reference leads to the Request inside the job, not to
// the parameter, so it stays valid as long as the job does.
void addStepsOption(CLI::App& command, Request& request, const std::string& help) {
  addOption(command, "--steps", "N", "a whole number", help,
            [&](Text text, Text complaint) { request.steps = parseNumber<int>(text, complaint); });
}

void addUnfoldOptions(CLI::App& command, Request& request) {
  addOption(command, "--at", "X,Y,Z", "three numbers such as 0,-20,12.5",
            "Where to pick the first face (default: its middle)",
            [&](Text text, Text complaint) { request.at = parsePoint(text, complaint); });
  addOption(
      command, "--direction", "EDGE", "an edge number",
      "The edge that gives several faces their direction\n"
      "(default: the first that two share, or the first face's longest)",
      [&](Text text, Text complaint) { request.direction = parseNumber<int>(text, complaint); });
  addOption(command, "--edges", "5,6", "edge numbers such as 5,6",
            "Further edges to draw into the pattern",
            [&](Text text, Text complaint) { request.edges = parsePicks(text, complaint); });
  addStepsOption(command, request, "Steps of the grid over several faces: 9 to 500 (default: 100)");
  command.add_flag("--symmetric", request.symmetric, "The faces are symmetrical");
}

void describeProgram(CLI::App& program, Job& job) {
  // Accepts no command at all, so that parseCommandLine can report that case in its own words. Two
  // commands at once are an error.
  program.footer(kFooter)->require_subcommand(0, 1);
  // Sets listOnly alone and leaves the request at its defaults, for main then prints the tables
  // without loading the add-in.
  addPartCommand(program, job, "list", "Show the faces and edges: number, kind, size, position")
      .callback([&] { job.listOnly = true; });
  addUnfoldOptions(addAddinCommand(program, job, Command::kUnfold, "unfold",
                                   "Flatten one face, or several that join, curved in any way"),
                   job.request);
  addStepsOption(addAddinCommand(program, job, Command::kRuled, "ruled",
                                 "Flatten two or more ruled faces and join them side by side"),
                 job.request, "Steps of the grid on a free-form face: 10 to 500 (default: 100)");
  addAddinCommand(program, job, Command::kGap, "gap",
                  "Flatten faces with gaps between them as one gently curved sheet")
      .add_flag("--inner", job.request.inner, "Also draw the edges that two of the faces share");
}

}  // namespace

std::vector<std::string> processArguments() {
  int count = 0;
  OLECHAR** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's name. Each argument is copied as UTF-8 before LocalFree
  // releases the array and its strings, which are one block.
  for (int index = 1; index < count; ++index) arguments.push_back(toUtf8(wide[index]));
  LocalFree(wide);

  // Wine puts this in the place of bytes that it cannot decode. The path would name another file.
  constexpr std::string_view kReplacementCharacter = "\uFFFD";
  for (const std::string& argument : arguments) {
    if (argument.find(kReplacementCharacter) != std::string::npos) {
      throw BadRequest("\"" + argument + "\" is not valid UTF-8");
    }
  }
  return arguments;
}

std::optional<Job> parseCommandLine(std::vector<std::string> arguments) {
  // Copied before the arguments are reversed and consumed, for the message about an unknown
  // command.
  const std::string first = arguments.empty() ? "" : arguments.front();
  // Declared before the program, whose callbacks write into it while parse runs.
  Job job;
  CLI::App program(kDescription, "scripts/run");
  describeProgram(program, job);
  try {
    std::ranges::reverse(arguments);  // CLI11 takes them from the back.
    program.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    // Without a command the help covers all of them in full. After a command, CLI11 prints the
    // help of that one.
    std::cout << program.help("", program.get_subcommands().empty() ? CLI::AppFormatMode::All
                                                                    : CLI::AppFormatMode::Normal);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    // An error before any command was recognised is not thrown here but falls through to the test
    // below. "unfld a.step" is thus reported as an unknown command instead of in CLI11's words.
    if (!program.get_subcommands().empty())
      throw BadRequest(std::string(error.what()) + " (see --help)");
  }
  if (program.get_subcommands().empty()) {
    throw BadRequest("\"" + first +
                     "\" is not a command: use list, unfold, ruled or gap (see --help)");
  }
  return job;
}

}  // namespace standin
