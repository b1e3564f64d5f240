#pragma once
// Tfmain: the program's working window. The inputs of a calculation are the texts of
// its fields, the selected luminaire lives in six labels and two pictures, the results
// are written back into labels, the grid fields and the drawing (PnlAmbiente).
// Every control's objectName is its given name; the report reads the texts shown.
#include "calc/calculo.h"
#include "calc/projeto.h"
#include "report/memorial.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class TCampoCalculadora;
class TListaAmbientes;
class TPainelAmbiente;
class TVistaImagem;

struct LuminariaEscolhida;

class Tfmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfmain(QWidget *parent = nullptr);
    ~Tfmain() override;

    // ---- Controls (objectName = member name) ----
    QLineEdit *Ednomamb;
    TCampoCalculadora *Edlargura, *Edcomprimento, *Edaltura, *Edplantrab, *Edaltinst;
    QComboBox *cbcondamb, *cntipoamb, *cbteto, *cbparede, *cbplantrab;
    QLineEdit *cenivilum;
    QToolButton *cenivilumBotao; // the ellipsis at the end of cenivilum
    QLineEdit *Ediluminacao;
    QPushButton *BTN_CALCULA;
    QLabel *LBL_INDICE, *LBL_FATOR_UT, *QTDE_LAMP;
    QToolButton *BTN_SELECAO_LUMINARIA, *JvBitmapButton2, *JvBitmapButton3;
    QLabel *LBL_CODIGO, *LBL_DESCRICAO, *LBL_FLUXO, *LBL_QTDE, *LBL_LARGURA, *LBL_COMPRIMENTO;
    TVistaImagem *IMG_LUMINARIA, *IMG_CURVA;
    QFrame *PNL_AREA;
    TPainelAmbiente *PnlAmbiente;
    QFrame *PNL_RESULTADO;
    QSplitter *SPL_RESULTADO;
    QLabel *lbresult_numlum;
    QLabel *LBL_ILUMINANCIA_OBTIDA; // whole lux of the grid laid out
    QLabel *LBL_AVISOS;             // warnings of the last result, one a line; hidden when none
    // The method's figures, as the hidden LBL_INDICE, LBL_FATOR_UT and QTDE_LAMP hold them, and
    // the depreciation factor the count was divided by.
    QLabel *LBL_METODO_INDICE, *LBL_METODO_FATOR_UT, *LBL_METODO_DEPRECIACAO, *LBL_METODO_LAMPADAS;
    QLabel *LBL_DESATUALIZADO;      // "run the calculation again"; shown while the results are stale
    QLabel *LBL_COMP_LUM_DISTRIB, *LBL_LARG_LUM_DISTRIB, *LBL_COMP_DISTANCIA_PAREDE, *LBL_LARG_DISTANCIA_PAREDE;
    TCampoCalculadora *EDT_LINHA, *EDT_COLUNA;
    QCheckBox *CHK_ROTACAO;
    QAction *Habilitar_Niv_Ilum;
    // The project: its rooms beside the input column (lista_ambientes.h) and the file commands.
    TListaAmbientes *PNL_AMBIENTES;
    QAction *ACT_NOVO, *ACT_ABRIR, *ACT_SALVAR, *ACT_SALVAR_COMO, *ACT_RELATORIO_PROJETO;

    double vFatorDepreciacao = 0.8;

    // ---- Operations ----
    // "G": full calculation; "P": re-layout with the rows and columns shown. Any other text does nothing.
    void CalculaDados(const QString &TipoCalculo);
    // Clears and refills the reflectance fields for an environment type; false when it stopped.
    bool CarregaLuminaria(const QString &Tipo);
    // Narrows the wall and work-plane lists to a ceiling value (table mode); false when it stopped.
    bool AtualizaCombo(const QString &Tipo);
    // The picker, then the reflectance fields again.
    void SelecaoLuminaria();
    // Removes the drawing (an empty, hidden room).
    void CriaPainel();
    // The inputs as the controls hold them now.
    DadosCalculo LeDadosCalculo() const;
    bool HaLuminaria() const;
    // An input the results depend on changed after the last calculation: the results and the
    // drawing are shown greyed with LBL_DESATUALIZADO, and the report refuses them.
    bool ResultadosDesatualizados() const { return vDesatualizado; }

    // The picker's answer: a chosen row (all eight values at once) or none (labels hidden and empty).
    void AplicaLuminaria(const LuminariaEscolhida &l);
    void RemoveLuminaria();
    // The guide's answer: the lux value, then the activity (the action runs only on a change).
    void EscreveAtividade(const QString &lux, const QString &atividade);

    // The tab order the keyboard map walks (first: Ednomamb).
    QList<QWidget *> OrdemTab() const { return vOrdemTab; }

    // ---- The project (fmain_projeto.cpp) ----
    // The project with the room shown stored into it (its figures when its results are current).
    const Projeto &ProjetoAtual();
    qsizetype AmbienteAtual() const { return vAtual; }
    // Stores the room shown, then shows room `i`: its inputs, and its calculation when it has one.
    void EscolheAmbiente(qsizetype i);
    void AdicionaAmbiente();
    void DuplicaAmbiente();
    void ExcluiAmbiente(); // asks first
    void MoveAmbiente(int direcao);
    // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S; each asks about unsaved changes where it drops them.
    void NovoProjeto();
    void AbrirProjeto();
    bool SalvarProjeto();
    bool SalvarProjetoComo();
    // Opens a file (recalculated against the catalogue) in place of the project: on a refusal the
    // message names the file and the problem, and the open project stays as it was.
    bool AbreArquivoProjeto(const QString &arquivo);
    bool SalvaProjetoEm(const QString &arquivo);
    // The project's report (schedule, then each room) as a PDF, named after the project.
    // The project's report in the preview; `caminhoModelo`: the template (default: the program's).
    void GeraRelatorioProjeto(const QString &caminhoModelo = {});
    // Unsaved changes: asks Salvar / Descartar / Cancelar; true when the project may be dropped.
    bool PodeDescartarProjeto();

public slots:
    // Hook: technical-information window for the selected luminaire (JvBitmapButton2).
    void AbreInformacaoTecnica();
    // Hook: calculation report from the texts shown (JvBitmapButton3).
    void GeraRelatorio();
    // Hook: maintenance access, password window then menu (F11).
    void AcessaManutencao();

    void cenivilumButtonClick();
    void Habilitar_Niv_IlumExecute();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    bool FormKeyDown(QObject *alvo, QKeyEvent *k);
    bool FormKeyPress(QKeyEvent *k);
    void cenivilumKeyDown(QKeyEvent *k);
    void MoveFoco(int direcao);

    void AoMudarFoco(QWidget *antes, QWidget *agora);
    QWidget *CampoDe(QWidget *w) const;
    bool SaiDoCampo(QWidget *campo);
    void EntraNoCampo(QWidget *campo);
    bool SaiDaRefletancia(QComboBox *cb, const QString &mensagem);

    // Shows a refusal: message, focus, the picker when asked. Always false (the event stops).
    bool MostraFalha(const Falha &f);
    // The one table between the calculation's inputs and this window's controls.
    QWidget *ControleDe(Entrada entrada) const;
    Entrada EntradaDe(const QWidget *controle) const;
    // The results a calculation produced, into their labels, fields and the drawing.
    void MostraResultados(const ExecucaoCalculo &x);
    // Keeps the figures and inputs of the results shown (the report's memorial) and whether
    // they are still those of the inputs.
    void GuardaResultado(const DadosCalculo &d, const ExecucaoCalculo &x, ::TipoCalculo tipo);
    // What the results depend on, as values (a field's display format is no change): the
    // inputs of the full calculation, and the grid the re-layout reads.
    QStringList AssinaturaCalculo() const;
    QStringList AssinaturaGrade() const;
    // Compares the inputs with those of the results shown; greys or restores the results.
    void AtualizaValidade();
    static void AdicionaOrdenado(QComboBox *cb, const QString &valor);
    static void ModoPreDefinido(QComboBox *cb, const QString &valor);
    static void ModoTabela(QComboBox *cb);

    // The screen (fmain_tela.cpp): every control, its look and its place.
    struct ColunaEntrada;
    void MontaTela();
    QWidget *MontaColunaEntrada();
    void MontaAmbiente(ColunaEntrada &c);
    void MontaRefletancias(ColunaEntrada &c);
    void MontaIluminacao(ColunaEntrada &c);
    void MontaCalcula(ColunaEntrada &c);
    QWidget *MontaFaixaLuminaria();
    QWidget *MontaResultado();

    QList<QWidget *> vOrdemTab;
    QList<QPair<Entrada, QWidget *>> vEntradas;
    QList<QWidget *> vCamposNumericos; // digits and the comma only
    bool vTratandoFoco = false;
    bool vMostrada = false;
    QString vAtividadeAnterior;

    // The results shown and the inputs they were computed from.
    bool vTemResultado = false;
    bool vDesatualizado = false;
    QStringList vAssinaturaCalculo, vAssinaturaGrade;
    MemorialCalculo vMemorial;
    QList<QLabel *> vValoresResultado; // greyed while stale
    void DefineDesatualizado(bool desatualizado);

    // The project (fmain_projeto.cpp).
    void MontaProjeto();
    void IniciaProjeto();
    EntradasAmbiente EntradasDaTela() const;
    void GuardaAmbienteAtual();
    void CarregaAmbiente(qsizetype i);
    void LimpaResultados();
    void MostraProjeto();
    void AtualizaModificado();
    Projeto vProjeto;
    qsizetype vAtual = 0;
    EntradasAmbiente vEntradasIniciais; // a new room: the window's inputs at start
    bool vCarregando = false;
    bool vSaidaConfirmada = false; // the exit was asked already (Escape)
};

extern Tfmain *fmain;
