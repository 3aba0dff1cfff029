#pragma once
// The entry point of `petcare`: reads the command line and runs the game, a headless run or a
// store command. Returns the process exit status (see AppOptions::helpText()).

namespace pc {

int runApp(int argc, char** argv);

}  // namespace pc
