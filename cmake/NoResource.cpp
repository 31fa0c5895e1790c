// Stands in for a QML module's own resources, which the program's one resource of documents
// holds instead (SorvanaModules.cmake).
