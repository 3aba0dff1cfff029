/*
 * Hands the process arguments to pc::runApp and returns its result.
 */
#include "platform/shell/AppMain.h"

int main(int argc, char** argv) { return pc::runApp(argc, argv); }
