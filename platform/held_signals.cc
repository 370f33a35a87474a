/*
 * The destructor restores the mask saved at construction instead of unblocking the four signals,
 * so holds can nest.
 */
#include "platform/held_signals.h"

#include <pthread.h>

#include <initializer_list>

EndSignalsHeld::EndSignalsHeld() {
  sigset_t end;
  sigemptyset(&end);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&end, signal);
  pthread_sigmask(SIG_BLOCK, &end, &before_);
}

EndSignalsHeld::~EndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
