# Sourced by test.sh and fuzz.sh (with $root set): headless Qt, and sanitizer reports that
# stop the run. Sourced by hand too: $root defaults to the checkout this script is in.
root="${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the leak checker misreads the dynamic TLS of libraries Qt loads
# at run time on this glibc and crashes at exit ("Tracer caught signal 11"); static TLS,
# stacks and globals are still scanned.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
