# Sourced by the scripts in this folder: the Debian packages Quotara builds with, and an
# installer that fetches only those missing (apt-get, as root).
quotara_packages=(cmake ninja-build g++ pkg-config
                  qt6-base-dev qt6-charts-dev
                  libcurl4-openssl-dev libzip-dev zip qt6-translations-l10n fonts-dejavu-core
                  libgtest-dev libgmock-dev libbenchmark-dev
                  python3 python3-pyftpdlib poppler-utils
                  libcups2-dev cups-daemon cups-client)
# The sanitizer and fuzz builds take clang with its runtimes (ASan, UBSan, libFuzzer).
quotara_clang_packages=(clang-14 libclang-rt-14-dev)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  fi
}
