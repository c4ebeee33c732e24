// schemes-render: runs the program on the headless console with typed keys
// and writes the screen as a PNG picture, the whole run as an animated GIF,
// the winding table as CSV, or any of them together.
#include <iostream>
#include <optional>

#include "console/headless/file_replace.h"
#include "console/headless/gif_encoder.h"
#include "console/headless/gif_recorder.h"
#include "console/headless/headless_run.h"
#include "console/headless/png_writer.h"
#include "console/light_palette.h"
#include "tools/render_command_line.h"
#include "tools/render_tracing.h"

namespace {

// True means failure. Callers join it with |=, which evaluates its right side every time, so one
// output that fails does not keep the others from being written.
bool reported(const schemes::WriteResult& written) {
  if (written.ok) return false;
  std::cerr << "schemes-render: cannot write " << written.error << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const schemes::CommandLineResult<schemes::RenderCommand> parsed =
      schemes::parseCommandLine(argc, argv, std::cout, std::cerr);
  // Help and version also arrive here without a command, with status 0.
  if (!parsed.command) return parsed.exitStatus;
  const schemes::RenderCommand& command = *parsed.command;

  schemes::HeadlessOptions headless = command.headless;
  headless.errorLog = &std::cerr;
  schemes::HeadlessRun run(command.keys, headless);
  run.chooseGroupConnection(command.groups);
  // Declared outside the if because the recorder works during the run and both are finished after
  // it.
  std::optional<schemes::GifEncoder> encoder;
  std::optional<schemes::GifRecorder> recorder;
  if (command.gif) {
    encoder.emplace(schemes::GifSettings{command.scale, command.loop, command.lightPalette});
    recorder.emplace(run.console(), *encoder, command.timing);
    run.observe(*recorder);
  }
  // Observers have to be attached before run.run(), or they would miss the steps.
  schemes::RenderTracing tracing(run.console(), command.steps);
  run.observeTracing(tracing);
  run.run();

  bool failed = false;
  if (command.png) {
    const schemes::Palette& palette = run.console().palette();
    failed |= reported(schemes::writeScreenPng(
        *command.png, run.console().screenImage(),
        command.lightPalette ? schemes::lightPalette(palette) : palette, command.scale));
  }
  if (command.gif) {
    // The recorder feeds the encoder, so it is finished before the encoder hands over its bytes.
    recorder->finish();
    schemes::EncodedGif gif = encoder->finish();
    // After an encoding error nothing is written, so a file already under that name stays as it
    // was.
    failed |=
        reported(gif.error.empty() ? schemes::writeFileReplacing(*command.gif, gif.bytes)
                                   : schemes::WriteResult{false, *command.gif + ": " + gif.error});
  }
  if (command.table) {
    // Read after the run, when the program's state holds what was traced.
    const std::string csv =
        schemes::windingFactorComment(schemes::phaseEmfs(run.program().m)) + tracing.tableCsv();
    if (*command.table == "-") {
      // Flushed first, so that the stream's state tested next includes errors from the actual
      // writing.
      std::cout << csv << std::flush;
      failed |= reported({static_cast<bool>(std::cout), "standard output: write error"});
    } else {
      failed |= reported(schemes::writeFileReplacing(
          *command.table, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()}));
    }
  }
  // A failed output gives the same status as a usage error.
  return failed ? schemes::kUsageError : 0;
}
