#pragma once
// A town map of our own drawing for the end-to-end tests: land, a river, parks, streets,
// an expressway, a railway and Japanese place names, with a scale bar of 1 km per 100
// pixels. The picture is the same on every run.
#include <QImage>

namespace torvenik::e2e {

// Needs a QGuiApplication (the labels use the system's fonts).
QImage DrawMapPicture(int width, int height);

}  // namespace torvenik::e2e
