// Entry point of every benchmark program. The allocator keeps what a repetition frees: with glibc's
// default thresholds the larger sizes hand their heap back between repetitions and fault it in again,
// which the smaller sizes never do, so growth between sizes would measure page faults, not the code.
#include <benchmark/benchmark.h>
#include <malloc.h>

int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
