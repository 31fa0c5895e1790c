#pragma once

class QApplication;

namespace sz {

// Runs the application: the scene, the delegate's launch sequence, the main window and the
// event loop. Returns the loop's exit code.
int runApplication(QApplication& app);

} // namespace sz
