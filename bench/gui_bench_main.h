#pragma once

// The main of a benchmark program that draws with Qt Gui (fonts, QPainter):
// an application object on the offscreen platform, then the benchmarks.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int runGuiBenchmarks(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
