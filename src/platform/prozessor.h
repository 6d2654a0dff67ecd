#pragma once
// What the processor offers beyond generic x86-64, asked once per run. The faster kernels
// are chosen by it at run time; the plain ones stay for every other processor.
namespace platform {

bool hatPopcnt();
bool hatAvx2();
bool hatAvx512Popcnt();     // AVX-512F with VPOPCNTDQ
bool hatAvx512Konflikte();  // AVX-512F with CD (VPCONFLICTD)

} // namespace platform
