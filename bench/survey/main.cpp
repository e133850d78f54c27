// The survey: every command on the sample models of Open CASCADE's data, at their own size and
// scaled, each pick judged as the tests judge a pattern, in a child process of its own.
//
//     flenvik_survey [--data DIR] [--out DIR] [--jobs N] [--models A.brep,B.step]
//                    [--sizes 1,0.05,20] [--steps 10,30,100,200,500]
//                    [--rows one,pairs,threes,fours,known] [--commands unfold,ruled,gap]
//     flenvik_survey --compare BEFORE AFTER
//
// Writes DIR/records.tsv (one line for each pick at each size), DIR/survey.txt (the tables, the
// picks that change between sizes, then the faults) and DIR/wrong.txt (the faults alone), and
// prints the tables. With --compare, reads the records of two runs (their DIR or records.tsv) and
// prints what changed, pick by pick.

#include <sys/wait.h>
#include <unistd.h>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "survey/compare.h"
#include "survey/judgement.h"
#include "survey/models.h"
#include "survey/report.h"

namespace flenvik::survey {
namespace {

namespace fs = std::filesystem;

/// The machine is shared: this many models are surveyed at once, each running one pick at a time.
constexpr int kMostJobs = 6;

/// The sizes at which every pick is run besides the model's own.
constexpr double kSmaller = 1.0 / 20;
constexpr double kLarger = 20;

// Holds the defaults for the options left out. A list given on the command line replaces its
// default as a whole, so "--sizes 2" runs size 2 alone, without the model's own size.
struct Settings {
  fs::path data = "/usr/share/opencascade/data";
  fs::path out = "survey";
  int jobs = kMostJobs;
  std::vector<std::string> models;  ///< Only these, when any are named.
  std::vector<double> sizes{1, kSmaller, kLarger};
  Selection selection;
};

// An empty text gives an empty list, and a comma at the end adds nothing, but "a,,b" gives an
// empty part in the middle. Callers that parse numbers or names then throw on that part.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream list(text);
  for (std::string part; std::getline(list, part, ',');) parts.push_back(part);
  return parts;
}

// Compares with the text that the command's own stream operator prints, so the option follows the
// printed names without a second table.
test::Command commandNamed(const std::string& name) {
  for (const test::Command command : test::kAllCommands) {
    std::ostringstream text;
    text << command;
    if (text.str() == name) return command;
  }
  throw std::invalid_argument("no command named " + name + " (unfold, ruled, gap)");
}

// Reads the arguments as pairs of name and value. Since the loop stops before a name without a
// value, that case is caught after it. An option given twice keeps the later value.
Settings readSettings(int count, char** arguments) {
  Settings settings;
  for (int i = 1; i + 1 < count; i += 2) {
    const std::string name = arguments[i];
    const std::string value = arguments[i + 1];
    if (name == "--data") {
      settings.data = value;
    } else if (name == "--out") {
      settings.out = value;
    } else if (name == "--jobs") {
      // Asking for 20 gives 6, and asking for 0 gives 1. The lower bound matters: with 0 jobs
      // allowed, the waiting loop in surveyAll would go on for ever before the first worker
      // started.
      settings.jobs = std::clamp(std::stoi(value), 1, kMostJobs);
    } else if (name == "--models") {
      settings.models = splitAtCommas(value);
    } else if (name == "--sizes") {
      settings.sizes.clear();
      for (const std::string& size : splitAtCommas(value)) {
        settings.sizes.push_back(std::stod(size));
        // Written as a negation so that "nan", which std::stod accepts, is refused too: every
        // comparison with it is false.
        if (!(settings.sizes.back() > 0)) throw std::invalid_argument("a size must be above 0");
      }
    } else if (name == "--steps") {
      settings.selection.steps.clear();
      for (const std::string& steps : splitAtCommas(value))
        settings.selection.steps.push_back(std::stoi(steps));
    } else if (name == "--rows") {
      settings.selection.groups.clear();
      for (const std::string& row : splitAtCommas(value))
        settings.selection.groups.push_back(groupNamed(row));
    } else if (name == "--commands") {
      settings.selection.commands.clear();
      for (const std::string& command : splitAtCommas(value))
        settings.selection.commands.push_back(commandNamed(command));
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  // The count includes the program's name, so complete pairs make it odd. With "--jobs 4 --out" it
  // is 4: the loop handles the first pair, and "--out" is reported here.
  if (count % 2 == 0)
    throw std::invalid_argument(std::string("no value for ") + arguments[count - 1]);
  return settings;
}

fs::path recordsOf(const Settings& settings, const SampleModel& model, double size) {
  std::ostringstream name;
  name << model.name;
  if (size != 1) name << '@' << size;
  return settings.out / "records" / (name.str() + ".tsv");
}

// The map keeps a face once even when the shape reaches it by several paths, so this counts
// distinct faces, not visits.
int faceCountOf(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  return faces.Extent();
}

/// In a worker process: every pick of one model at one size, each line written as soon as it is
/// known.
void surveyModel(const Settings& settings, const SampleModel& model, double size) {
  // Opening the file empties it, so lines of an earlier run into the same folder do not mix with
  // the new ones.
  std::ofstream records(recordsOf(settings, model, size));
  try {
    const fs::path folder = settings.out / "models";
    const ScaledModel scaled{model.name, readAsStep(model, folder), size};
    // At its own size the host shares the shape already read; otherwise the scaled STEP file is
    // read as well, and the full-size shape serves only as the reference for the measures.
    test::TestHost host(size == 1 ? scaled.fullSize : readAsStep(model, folder, size));
    // Picks are made on the host's part but measured against the full-size shape by the same face
    // numbers. A different count shows that the numbers cannot correspond, so the model is given
    // up at this size.
    if (faceCountOf(*host.shape) != faceCountOf(*scaled.fullSize)) {
      throw std::runtime_error("the scaled model has other faces");
    }
    for (const Pick& pick : picksOf(host.part, model.name, settings.selection)) {
      // The flush puts each record in the file at once, so the picks already judged survive if
      // this process dies on a later one.
      records << toLine(surveyPick(host, scaled, pick)) << std::endl;
    }
  } catch (const std::exception& failure) {
    // The "# " marks a note that readRecords tells apart from a record. Records written before the
    // failure stay, and the worker still exits with 0, so the parent does not report it as ended
    // early.
    records << "# " << failure.what() << std::endl;
  }
}

/// Runs the workers, the largest models first so that the longest work starts early.
void surveyAll(const Settings& settings, std::vector<SampleModel> models) {
  // Sorts the function's own copy of the list. The caller's stays in folder and name order, which
  // readRecords and the header then follow.
  std::ranges::sort(models, std::greater(),
                    [](const SampleModel& model) { return fs::file_size(model.source); });
  // The pointers lead into the sorted copy, which must not be reordered or resized from here on.
  // Three models at the three default sizes make nine jobs, those of one model side by side.
  std::vector<std::pair<const SampleModel*, double>> jobs;
  for (const SampleModel& model : models) {
    for (const double size : settings.sizes) jobs.emplace_back(&model, size);
  }
  std::map<pid_t, std::string> running;
  // Blocks until some worker ends, whichever it is, and frees its place. A worker that was killed
  // or exited with another code is only named on the error stream; the lines it had written are
  // still read later.
  const auto waitForOne = [&] {
    int status = 0;
    const pid_t done = wait(&status);
    if (done <= 0) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << running[done] << ": the survey of this model ended early\n";
    }
    running.erase(done);
  };
  for (const auto& [model, size] : jobs) {
    while (std::ssize(running) >= settings.jobs) waitForOne();
    // Empties the buffer before the fork, so that the worker does not inherit a copy of text still
    // waiting to be printed.
    std::cout.flush();
    const pid_t worker = fork();
    if (worker == 0) {
      surveyModel(settings, *model, size);
      // Leaves without the parent's exit handlers and static destructors. The records are already
      // on disk, since their stream was closed when surveyModel returned.
      _exit(0);
    }
    running[worker] = model->name + " at " + sizeName(size);
  }
  while (!running.empty()) waitForOne();
}

// Goes through models and sizes in their given order, not in the order the workers finished, so
// two runs with the same settings list their picks alike and can be compared. A file that cannot
// be opened adds nothing.
std::vector<Record> readRecords(const Settings& settings, const std::vector<SampleModel>& models,
                                std::vector<std::string>& notes) {
  std::vector<Record> records;
  for (const SampleModel& model : models) {
    for (const double size : settings.sizes) {
      std::ifstream file(recordsOf(settings, model, size));
      for (std::string line; std::getline(file, line);) {
        if (line.starts_with("# ")) {
          notes.push_back(model.name + " at " + sizeName(size) + ": " + line.substr(2));
        } else {
          // A line that does not parse makes fromLine throw, which ends the whole run in main with
          // code 2.
          records.push_back(fromLine(line));
        }
      }
    }
  }
  return records;
}

/// The records of a run: its folder, or its records.tsv.
std::vector<Record> readRun(fs::path run) {
  if (fs::is_directory(run)) run /= "records.tsv";
  std::ifstream file(run);
  if (!file) throw std::invalid_argument("no records in " + run.string());
  std::vector<Record> records;
  // Every line must be a record here: main writes records.tsv from parsed records alone, and the
  // notes go to the survey's text instead.
  for (std::string line; std::getline(file, line);) records.push_back(fromLine(line));
  return records;
}

// The counts, the step, the least extent and the budget are streamed from their constants. The
// limits of soundness and the cut-offs at 60 s and 4096 MB are plain text, so a change to those
// has to be repeated here.
void writeHeader(const Settings& settings, const std::vector<SampleModel>& models,
                 std::ostream& out) {
  out << "Survey of " << models.size() << " models: ";
  for (const SampleModel& model : models)
    out << model.name << (&model == &models.back() ? "\n" : " ");
  out << "Sizes:";
  for (const double size : settings.sizes) out << ' ' << sizeName(size);
  out << " (scaled about the origin, written as STEP and read back); grid steps:";
  for (const int steps : settings.selection.steps) out << ' ' << steps;
  out << ".\nPicks: unfold on every face alone; unfold, ruled and gap on " << kPairsPerModel
      << " neighbouring pairs of each model (of its pairs that share an edge, in the order of\n"
         "that edge, the middles of equal shares of the list), on the threes that "
      << kGrownPerModel
      << " pairs taken the same\n"
         "way grow into by the lowest-numbered face that shares an edge with them, and on the\n"
         "fours that those grow into; and a few known picks. Unfold on two faces or more at each "
         "grid step; the\n"
         "others at step "
      << kPageSteps
      << ". The pick and direction that the page gives by default.\n"
         "Not run: a pick whose faces are less than "
      << kLeastExtent
      << " mm across at that size (the diagonal of their box).\n"
         "Judged at the size drawn, against the full-size part's measures scaled. Sound: closed\n"
         "within 1e-5 of the faces' extent, as flat, no crossing, loops overlap by at most 0.1 %\n"
         "of the area; no edge off by more than (per cent) 2500 for one face, 100 for unfold on\n"
         "groups, 10 for ruled, 200 for gap; where every face is developable, length and area\n"
         "within (per cent) 0.02 and 0.05 for one face and ruled, 0.15 and 0.3 for unfold on\n"
         "groups, 0.3 and 0.7 for gap; for the last two, also 0.001 of the extent in length and\n"
         "a band that wide of area, their placement of points; where a face is curved both ways,\n"
         "for gap 2 and 10.\n"
         "Over budget: more than "
      << kBudgetSeconds << " s of processor time or " << kBudgetMegabytes
      << " MB at the peak. Held the host: cut off at 60 s or 4096 MB.\n\n";
}

}  // namespace
}  // namespace flenvik::survey

int main(int count, char** arguments) {
  using namespace flenvik::survey;
  try {
    // Tested before readSettings, which would take "--compare" for an unknown option. The count of
    // 4 is the program's name, the option and the two runs.
    if (count > 1 && std::string(arguments[1]) == "--compare") {
      if (count != 4) throw std::invalid_argument("--compare takes two runs");
      writeComparison(readRun(arguments[2]), readRun(arguments[3]), std::cout);
      return 0;
    }
    const Settings settings = readSettings(count, arguments);
    std::vector<SampleModel> models = sampleModels(settings.data);
    if (!settings.models.empty()) {
      // Names must match the whole file name, extension included. A name that matches nothing is
      // passed over; only an empty list of models is an error.
      std::erase_if(models, [&](const SampleModel& model) {
        return std::ranges::count(settings.models, model.name) == 0;
      });
    }
    if (models.empty()) throw std::invalid_argument("no models in " + settings.data.string());
    // An output stream does not create folders, so this one must exist before the workers open
    // their files in it.
    fs::create_directories(settings.out / "records");
    // Returns after the last worker has been waited for, so the files read next are no longer
    // being written.
    surveyAll(settings, models);

    std::vector<std::string> notes;
    const std::vector<Record> records = readRecords(settings, models, notes);
    std::ofstream all(settings.out / "records.tsv");
    for (const Record& record : records) all << toLine(record) << '\n';

    std::ofstream survey(settings.out / "survey.txt");
    std::ofstream wrong(settings.out / "wrong.txt");
    writeHeader(settings, models, survey);
    writeSizes(records, survey);
    survey << '\n';
    writeTable(records, survey);
    for (const std::string& note : notes) survey << "Not surveyed: " << note << '\n';
    survey << '\n';
    writeChanges(records, survey);
    survey << "\nThe faults:\n";
    writeFaults(records, survey);
    writeFaults(records, wrong);

    writeSizes(records, std::cout);
    for (const std::string& note : notes) std::cout << "Not surveyed: " << note << '\n';
    std::cout << "The faults are listed in " << (settings.out / "wrong.txt").string() << '\n';
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "flenvik_survey: " << failure.what() << '\n';
    // Covers wrong options, missing models and unreadable records alike. A pick judged wrong is a
    // finding, not a failure, and leaves the exit code at 0.
    return 2;
  }
}
